// Raster operations, lines and rectangles against memcpy of the same pixels: the floor a copy
// can reach. Two sizes: the gauge's 213 x 7 strip and a 320 x 209 area.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tk/graphics/Bitmap.h"

namespace {

using namespace tk;

void Fill(TBitmap& bitmap, std::uint32_t seed) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = seed >> 8;
    }
  }
}

void SetPixels(benchmark::State& state, int width, int height) {
  state.SetItemsProcessed(state.iterations() * width * height);
  state.SetBytesProcessed(state.iterations() * width * height * 4);
}

void BM_Memcpy(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  std::vector<std::uint32_t> source(std::size_t(w) * h, 0x7F0080);
  std::vector<std::uint32_t> target(source.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.data());
    std::memcpy(target.data(), source.data(), source.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}
BENCHMARK(BM_Memcpy)->Args({213, 7})->Args({320, 209});

// The fills against memset and memcpy of the same pixels: a solid colour in the gauge strip and
// the 320 x 209 area (whole rows, one run), a 140 x 34 block inside a wider bitmap (row by row,
// as a control's erase inside its form) and black (the byte fill).
void BM_Memset(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  std::vector<std::uint32_t> target(std::size_t(w) * h);
  for (auto _ : state) {
    benchmark::DoNotOptimize(target.data());
    std::memset(target.data(), 0x5A, target.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}
BENCHMARK(BM_Memset)->Args({213, 7})->Args({320, 209})->Args({140, 34});

// The memcpy of a block inside a wider bitmap, row by row: what the block fill compares with.
void BM_MemcpyRows(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1)), stride = 320;
  std::vector<std::uint32_t> source(std::size_t(stride) * h, 0x7F0080);
  std::vector<std::uint32_t> target(source.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.data());
    for (int y = 0; y < h; ++y) {
      std::memcpy(target.data() + std::size_t(y) * stride, source.data() + std::size_t(y) * stride,
                  std::size_t(w) * sizeof(std::uint32_t));
    }
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}
BENCHMARK(BM_MemcpyRows)->Args({140, 34})->Args({1, 209});

// FillRect of w x h pixels at the top left of a bitmap of bitmapWidth x h, colour in range(3).
void BM_FillRect(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1)), bitmapWidth = int(state.range(2));
  TBitmap target(bitmapWidth, h);
  Fill(target, 7);
  TCanvas& canvas = target.Canvas();
  canvas.Brush().SetColor(TColor(state.range(3)));
  for (auto _ : state) {
    canvas.FillRect({0, 0, w, h});
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}
BENCHMARK(BM_FillRect)
    ->Args({213, 7, 213, 0xD4D0C8})
    ->Args({320, 209, 320, 0xD4D0C8})
    ->Args({320, 209, 320, 0})
    ->Args({140, 34, 320, 0xD4D0C8})
    ->Args({140, 34, 320, 0})
    ->Args({1, 209, 320, 0xD4D0C8});

// CopyRect between two bitmaps with the copy mode in range(2).
void BM_CopyRect(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  TBitmap source(w, h), target(w, h);
  Fill(source, 1), Fill(target, 2);
  target.Canvas().Brush().SetColor(0x3366CC);
  target.Canvas().SetCopyMode(std::uint32_t(state.range(2)));
  const TRect r{0, 0, w, h};
  for (auto _ : state) {
    target.Canvas().CopyRect(r, source.Canvas(), r);
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}

void RopArgs(benchmark::internal::Benchmark* b) {
  // The fast paths, then operations that take the generic path (MERGEPAINT, PATINVERT and
  // 0xB8, a "P where S is 0, D where S is 1" mix).
  const std::int64_t rops[] = {SRCCOPY, SRCINVERT, BLACKNESS,  WHITENESS,  PATCOPY,   DSTINVERT,
                               SRCAND,  SRCPAINT,  NOTSRCCOPY, MERGEPAINT, PATINVERT, 0x00B8074A};
  for (int size = 0; size < 2; ++size) {
    for (std::int64_t rop : rops) {
      b->Args({size == 0 ? 213 : 320, size == 0 ? 7 : 209, rop});
    }
  }
}
BENCHMARK(BM_CopyRect)->Apply(RopArgs);

// Copying within one bitmap, as the gauge clears its bitmaps.
void BM_CopyRectSelf(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  TBitmap bitmap(w, h);
  Fill(bitmap, 3);
  bitmap.Canvas().SetCopyMode(std::uint32_t(state.range(2)));
  const TRect r{0, 0, w, h};
  for (auto _ : state) {
    bitmap.Canvas().CopyRect(r, bitmap.Canvas(), r);
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}
BENCHMARK(BM_CopyRectSelf)
    ->Args({213, 7, BLACKNESS})
    ->Args({213, 7, SRCINVERT})
    ->Args({320, 209, SRCCOPY});

void BM_Draw(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  TBitmap source(w, h), target(w, h);
  Fill(source, 4), Fill(target, 5);
  target.Canvas().SetCopyMode(std::uint32_t(state.range(2)));
  for (auto _ : state) {
    target.Canvas().Draw(0, 0, source);
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}
BENCHMARK(BM_Draw)->Args({213, 7, SRCCOPY})->Args({213, 7, SRCINVERT})->Args({320, 209, SRCCOPY});

// A stretched copy takes the scaling path; its time is here to show it did not get slower.
void BM_StretchDraw(benchmark::State& state) {
  TBitmap source(160, 104), target(320, 209);
  Fill(source, 6);
  for (auto _ : state) {
    target.Canvas().StretchDraw({0, 0, 320, 209}, source);
    benchmark::ClobberMemory();
  }
  SetPixels(state, 320, 209);
}
BENCHMARK(BM_StretchDraw);

// One horizontal and one vertical line across the area per iteration.
void BM_Lines(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  TBitmap target(w, h);
  TCanvas& canvas = target.Canvas();
  canvas.Pen().SetColor(clWindowFrame);
  for (auto _ : state) {
    canvas.MoveTo(0, h / 2);
    canvas.LineTo(w, h / 2);
    canvas.MoveTo(w / 2, 0);
    canvas.LineTo(w / 2, h);
    benchmark::ClobberMemory();
  }
  SetPixels(state, w + h, 1);
}
BENCHMARK(BM_Lines)->Args({213, 7})->Args({320, 209});

void BM_Rectangle(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  TBitmap target(w, h);
  TCanvas& canvas = target.Canvas();
  canvas.Pen().SetColor(clWindowFrame);
  canvas.Brush().SetColor(clBtnFace);
  for (auto _ : state) {
    canvas.Rectangle(0, 0, w, h);
    benchmark::ClobberMemory();
  }
  SetPixels(state, w, h);
}
BENCHMARK(BM_Rectangle)->Args({213, 7})->Args({320, 209});

void BM_FrameRect(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  TBitmap target(w, h);
  TCanvas& canvas = target.Canvas();
  canvas.Brush().SetColor(clBtnFace);
  for (auto _ : state) {
    canvas.FrameRect({0, 0, w, h});
    benchmark::ClobberMemory();
  }
  SetPixels(state, 2 * (w + h), 1);
}
BENCHMARK(BM_FrameRect)->Args({213, 7})->Args({320, 209});

// The gauge's temporary bitmaps: created, sized and dropped once per paint.
void BM_BitmapLifetime(benchmark::State& state) {
  for (auto _ : state) {
    TBitmap bitmap;
    bitmap.SetSize(213, 7);
    benchmark::DoNotOptimize(bitmap.Canvas().Pixels(0, 0));
  }
}
BENCHMARK(BM_BitmapLifetime);

}  // namespace

BENCHMARK_MAIN();

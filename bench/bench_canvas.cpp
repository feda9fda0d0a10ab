// Canvas throughput: the operations a full repaint of a form leans on.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tk/graphics/Bitmap.h"

namespace {

using namespace tk;

void BM_FillRect(benchmark::State& state) {
  TBitmap bitmap(640, 480);
  bitmap.Canvas().Brush().SetColor(clBtnFace);
  for (auto _ : state) bitmap.Canvas().FillRect({0, 0, 640, 480});
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FillRect);

void BM_TextOut(benchmark::State& state) {
  TBitmap bitmap(400, 20);
  bitmap.Canvas().Brush().SetColor(clWindow);
  for (auto _ : state) bitmap.Canvas().TextOut(2, 2, "1234567,89 The quick brown fox");
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_TextOut);

// Text per glyph against memcpy of the pixels of the glyph boxes: range(0) is the font height,
// the text the spin edit's kind ("1234567,89"), drawn with a clear brush so only glyphs count.
void BM_DrawTextPerGlyph(benchmark::State& state) {
  TBitmap bitmap(400, 80);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().SetColor(clWindow);
  canvas.FillRect({0, 0, 400, 80});
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetHeight(-int(state.range(0)));
  const std::string text = "1234567,89";
  for (auto _ : state) {
    canvas.TextOut(2, 2, text);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
  state.counters["cell_pixels_per_glyph"] =
      double(canvas.TextWidth(text)) * canvas.TextHeight(text) / double(text.size());
}
BENCHMARK(BM_DrawTextPerGlyph)->Arg(11)->Arg(13)->Arg(24);

// memcpy of the same cells: each glyph's advance x text height, row by row.
void BM_MemcpyTextCells(benchmark::State& state) {
  TBitmap measure(1, 1);
  measure.Canvas().Font().SetHeight(-int(state.range(0)));
  const std::string text = "1234567,89";
  const int w = measure.Canvas().TextWidth(text), h = measure.Canvas().TextHeight(text);
  std::vector<std::uint32_t> source(std::size_t(400) * h, 0x7F0080), target(source.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.data());
    for (int y = 0; y < h; ++y) {
      std::memcpy(target.data() + std::size_t(y) * 400, source.data() + std::size_t(y) * 400,
                  std::size_t(w) * sizeof(std::uint32_t));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_MemcpyTextCells)->Arg(11)->Arg(13)->Arg(24);

void BM_CopyRectRop(benchmark::State& state) {
  TBitmap source(256, 256), target(256, 256);
  target.Canvas().SetCopyMode(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) {
    target.Canvas().CopyRect({0, 0, 256, 256}, source.Canvas(), {0, 0, 256, 256});
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_CopyRectRop)->Arg(SRCCOPY)->Arg(SRCINVERT);

}  // namespace

BENCHMARK_MAIN();

// Canvas throughput: the operations a full repaint of a form leans on.
#include <benchmark/benchmark.h>

#include "tk/Bitmap.h"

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

// One full paint of the gauge strip (two bitmaps, bar, frame, composition and the transfer to the
// screen) against a plain copy of the same number of pixels, the floor any paint can reach.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

namespace {

constexpr int kGaugeWidth = 213;
constexpr int kGaugeHeight = 7;

void BM_GaugeRepaint(benchmark::State& state) {
  tk::testing::HeadlessApp app;
  auto* form = new tk::TForm(tk::Application);
  form->SetBounds(100, 100, 400, 300);
  auto* edit = new kelo::TKeloSpinEdit(form);
  edit->SetParent(form);
  edit->SetBounds(16, 16, 217, 28);
  edit->SetGuageBeginColor(0xFF0000);
  edit->SetGuageEndColor(255);
  edit->SetValue(50);
  form->Show();
  tk::testing::ProcessMessages();
  kelo::TKeloAGauge& gauge = *edit->Gauge();
  if (gauge.Width() != kGaugeWidth || gauge.Height() != kGaugeHeight) {
    state.SkipWithError("the gauge is not 213 x 7");
    return;
  }
  for (auto _ : state) gauge.Repaint();
  state.SetItemsProcessed(state.iterations() * kGaugeWidth * kGaugeHeight);
}
BENCHMARK(BM_GaugeRepaint);

void BM_MemcpyGaugePixels(benchmark::State& state) {
  std::vector<std::uint32_t> source(kGaugeWidth * kGaugeHeight, 0x7F0080);
  std::vector<std::uint32_t> target(source.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.data());
    std::memcpy(target.data(), source.data(), source.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGaugeWidth * kGaugeHeight);
}
BENCHMARK(BM_MemcpyGaugePixels);

}  // namespace

BENCHMARK_MAIN();

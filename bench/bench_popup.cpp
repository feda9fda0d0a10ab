// One step of a popup drag, as the user sweeps the value: a pointer move reaches the held drop
// button, becomes a value, the text is formatted and written, the gauge repaints, the thumb
// moves, and the next turn of the loop paints and presents the frames of the form and the popup.
// Measured against a frame at 240 Hz (4.17 ms).
#include <benchmark/benchmark.h>

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/TrackBar.h"
#include "tk/testing/Testing.h"

namespace {

void BM_PopupDragStep(benchmark::State& state) {
  tk::testing::HeadlessApp app;
  auto* form = new tk::TForm(tk::Application);
  form->SetBounds(100, 100, 400, 300);
  auto* edit = new kelo::TKeloSpinEdit(form);
  edit->SetParent(form);
  edit->SetBounds(16, 16, 217, 28);
  edit->SetValue(50);
  form->Show();
  tk::testing::ProcessMessages();
  const tk::TPoint press = edit->DropButton()->ClientToScreen({6, 8});
  tk::testing::MouseDown(press.X, press.Y);
  tk::testing::ProcessMessages();
  if (!edit->Popup()->Visible()) {
    state.SkipWithError("the popup did not open");
    return;
  }
  // Two pointer positions a quarter of the track apart: every step changes the value.
  const int start = edit->Popup()->ClientOrigin().X + 16;
  const int xs[2] = {start + 29, start + 58};
  const std::int32_t positions[2] = {250, 500};
  int i = 0;
  for (auto _ : state) {
    tk::testing::MouseMove(xs[i], press.Y + 40);
    tk::testing::ProcessMessages();
    if (edit->TrackBar()->Position() != positions[i]) {
      state.SkipWithError("the thumb did not follow the pointer");
      break;
    }
    i ^= 1;
  }
  tk::testing::MouseUp(press.X, press.Y);
}
BENCHMARK(BM_PopupDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

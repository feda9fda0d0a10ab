// Typing into a long text: one key typed at the end of a spin edit's text of the given length,
// and one Backspace that takes it away again, through the whole input path (the edit's editing,
// the change handling, the gauge repaint that reads the value, the next turn of the loop). The
// work per key should stay a constant number of passes over the text: time per byte of text is
// the figure to watch, and it should not grow with the length.
#include <benchmark/benchmark.h>

#include <string>

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

namespace {

void BM_TypeAtTheEnd(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const bool unit = state.range(1) != 0;
  tk::testing::HeadlessApp app;
  auto* form = new tk::TForm(tk::Application);
  form->SetBounds(100, 100, 400, 300);
  auto* edit = new kelo::TKeloSpinEdit(form);
  edit->SetParent(form);
  edit->SetBounds(16, 16, 217, 28);
  edit->SetMaxValue(1e300);
  form->Show();
  tk::testing::ProcessMessages();
  // A number part that parses: "1." and digits, so that no key rewrites the text; with a unit,
  // a number part of blanks that ends in a separator, so that the change handling leaves it as
  // typed (a typed blank inside it is dropped when it is read).
  std::string text(length, unit ? ' ' : '5');
  text.replace(0, 2, unit ? "1 " : "1.");
  if (unit) {
    edit->SetValueUnit("mm");
    text.replace(length - 4, 4, ". mm");
  }
  edit->SetText(text);
  edit->SetFocus();
  edit->SetSelStart(unit ? static_cast<int>(length - 3) : static_cast<int>(length));
  tk::testing::ProcessMessages();
  const std::string start = edit->Text();
  for (auto _ : state) {
    tk::testing::TypeText(unit ? " " : "5");
    tk::testing::KeyPress(tk::VK_BACK);
    tk::testing::ProcessMessages();
  }
  if (edit->Text() != start) state.SkipWithError("the text changed");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(length));
}
BENCHMARK(BM_TypeAtTheEnd)
    ->ArgsProduct({{700, 4000, 16000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

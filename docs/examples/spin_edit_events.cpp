// docs-spin_edit_events: the spin edit set up as a program would, then used as a person would
// (through tk::testing), printing what its events report. Fails (exit 1) when the control does
// not behave as the guide says.

#include <cstdio>
#include <string>
#include <vector>

#include <kelo/KeloSpinEdit.h>
#include <tk/controls/Form.h>
#include <tk/testing/Testing.h>

int main() {
  tk::testing::HeadlessApp app;
  tk::Application->SetDecimalSeparator('.');
  tk::TForm* form = nullptr;
  tk::Application->CreateForm(form);
  std::vector<std::string> log;

  //! [setup]
  auto* edit = new kelo::TKeloSpinEdit(form);  // owned by the form, freed with it
  edit->SetParent(form);
  edit->SetBounds(16, 16, 217, 28);
  edit->SetMinValue(-10);
  edit->SetMaxValue(40);
  edit->SetIncrement(0.5);
  edit->SetValueUnit("°C");
  edit->SetPrecision(1);
  edit->SetValue(21);  // shows "21.0 °C"
  // OnChange fires for every change of the text: typing, stepping, dragging, SetValue.
  edit->SetOnChange([&](tk::TObject*) { log.push_back(edit->Text()); });
  //! [setup]

  form->Show();
  edit->SetFocus();
  tk::testing::ProcessMessages();
  const std::string start = edit->Text();

  //! [keys]
  // Up steps by Increment, clamped to MaxValue; the whole text is then selected.
  tk::testing::KeyPress(tk::VK_UP);
  // Typing replaces the selection; with a unit the text is formatted again at once.
  tk::testing::TypeText("99");
  //! [keys]
  tk::testing::ProcessMessages();

  for (const std::string& text : log) std::printf("OnChange: %s\n", text.c_str());
  // What the guide tells of this run: each change seen twice, written and then formatted.
  const std::vector<std::string> expected = {"21.5 °C", "21.5 °C", "9.0 °C",
                                             "9.0 °C",  "40.0 °C", "40.0 °C"};
  const bool ok =
      start == "21.0 °C" && log == expected && edit->Text() == "40.0 °C" && edit->Value() == 40;
  if (!ok) std::printf("unexpected: start '%s', now '%s'\n", start.c_str(), edit->Text().c_str());
  return ok ? 0 : 1;
}

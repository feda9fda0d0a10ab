// spin-edits: a form with a few spin edits set up differently (a unit and a popup sweeping in
// whole steps; a vertical popup; a two-sided gauge around 0 without a drop button; a taller
// strip in other colours), as a way to look at the control. With a display it runs in a real
// window; without one it renders the form headless to a PNG (the only argument: its path).

#include <cstdio>
#include <exception>
#include <string>

#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"
#include "tk/controls/Form.h"

namespace {

constexpr const char* kUsage =
    "usage: spin-edits [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

kelo::TKeloSpinEdit* AddSpinEdit(tk::TForm& form, int top) {
  auto* edit = new kelo::TKeloSpinEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(16, top, 217, 28);
  return edit;
}

void Populate(tk::TForm& form) {
  kelo::TKeloSpinEdit* length = AddSpinEdit(form, 16);
  length->SetValueUnit("mm");
  length->SetValue(62.5);
  length->SetIncrementGauge(1);

  kelo::TKeloSpinEdit* level = AddSpinEdit(form, 56);
  level->SetTrackBarOrientation(tk::trVertical);
  level->SetPrecision(0);
  level->SetValue(30);

  kelo::TKeloSpinEdit* balance = AddSpinEdit(form, 96);
  balance->SetMinValue(-100);
  balance->SetValue(-40);
  balance->SetGaugeAroundCenter(0);
  balance->SetTrackBarEnabled(false);

  kelo::TKeloSpinEdit* strip = AddSpinEdit(form, 136);
  strip->SetGuageHeight(9);
  strip->SetGuageBeginColor(tk::clLime);
  strip->SetGuageEndColor(tk::clBlue);
  strip->SetValueUnit("%");
  strip->SetValue(75);
}

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "spin-edits.png", png))
    return *exitCode;
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::TForm* form = nullptr;
    tk::Application->CreateForm(form);
    form->SetCaption("spin-edits");
    form->SetBounds(0, 0, 260, 220);
    form->SetPosition(tk::poDefaultPosOnly);
    Populate(*form);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the spin edits to %s\n", png.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spin-edits: %s\n", e.what());
    code = 1;
  }
  return code;
}

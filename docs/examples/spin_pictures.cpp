// docs-pictures: renders the spin edit in the states the guides show, as PNGs into the folder
// given as the only argument. Run by `make docs`; each picture is what a person would see.

#include <cstdio>
#include <exception>
#include <string>

#include <kelo/KeloSpinEdit.h>
#include <tk/controls/Form.h>
#include <tk/testing/Testing.h>
#include <tk/window/ScreenShot.h>

namespace {

kelo::TKeloSpinEdit* AddSpinEdit(tk::TForm& form, int top) {
  auto* edit = new kelo::TKeloSpinEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(8, top, 217, 28);
  return edit;
}

void Render(const std::string& folder) {
  tk::testing::HeadlessApp app;
  tk::Application->SetDecimalSeparator('.');
  tk::TForm* form = nullptr;
  tk::Application->CreateForm(form);
  form->SetBounds(0, 0, 260, 320);

  kelo::TKeloSpinEdit* unit = AddSpinEdit(*form, 8);
  unit->SetValueUnit("mm");
  unit->SetValue(62.5);
  kelo::TKeloSpinEdit* focused = AddSpinEdit(*form, 48);
  focused->SetValue(30);
  kelo::TKeloSpinEdit* twoSided = AddSpinEdit(*form, 88);
  twoSided->SetMinValue(-100);
  twoSided->SetGaugeAroundCenter(0);
  twoSided->SetValue(-40);
  kelo::TKeloSpinEdit* strip = AddSpinEdit(*form, 168);
  strip->SetGuageHeight(9);
  strip->SetGuageBeginColor(tk::clLime);
  strip->SetGuageEndColor(tk::clBlue);
  strip->SetValueUnit("%");
  strip->SetValue(75);
  kelo::TKeloSpinEdit* swept = AddSpinEdit(*form, 208);
  swept->SetValue(40);

  form->Show();
  focused->SetFocus();
  focused->SelectAll();
  tk::testing::ProcessMessages();
  tk::SaveScreenShot(*unit, folder + "/spin-unit.png");
  tk::SaveScreenShot(*focused, folder + "/spin-focused.png");
  tk::SaveScreenShot(*twoSided, folder + "/spin-two-sided.png");

  tk::SaveScreenShot(*strip, folder + "/spin-strip.png");
  // Holding the left button on the drop button opens the popup; the pointer sweeps the value.
  tk::TControl& drop = *swept->DropButton();
  const tk::TPoint press = tk::testing::ScreenPoint(drop, drop.Width() / 2, drop.Height() / 2);
  tk::testing::MouseDown(press.X, press.Y);
  tk::testing::ProcessMessages();
  tk::SaveScreenShot(*swept->Popup(), folder + "/spin-popup.png");
  tk::SaveScreenShot(*swept, folder + "/spin-popup-edit.png");
  tk::testing::MouseUp(press.X, press.Y);
  tk::testing::ProcessMessages();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: docs-pictures FOLDER\n");
    return 2;
  }
  try {
    Render(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "docs-pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}

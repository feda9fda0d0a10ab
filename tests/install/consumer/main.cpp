// Shows a spin edit on the headless backend and checks what it displays.

#include <cstdio>
#include <memory>

#include "KeloSpinEdit.h"
#include "tk/Application.h"
#include "tk/ApplicationScope.h"
#include "tk/Form.h"
#include "tk/HeadlessBackend.h"
#include "tk/ScreenShot.h"

int main() {
  tk::TApplicationScope app;
  tk::Application->Initialize(std::make_unique<tk::THeadlessBackend>());
  tk::Application->SetDecimalSeparator('.');
  tk::TForm* form = nullptr;
  tk::Application->CreateForm(form);
  auto* edit = new kelo::TKeloSpinEdit(form);
  edit->SetParent(form);
  edit->SetBounds(16, 16, 217, 28);
  edit->SetValueUnit("mm");
  edit->SetValue(5);
  form->Show();
  tk::Application->ProcessMessages();
  const bool ok = edit->Text() == "5.00 mm" && tk::ScreenShot(*edit).Width() > 0;
  std::printf("%s\n", edit->Text().c_str());
  return ok ? 0 : 1;
}

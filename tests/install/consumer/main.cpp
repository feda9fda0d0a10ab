// Shows a spin edit on the headless backend and checks what it displays.

#include <cstdio>
#include <memory>

#include <kelo/KeloSpinEdit.h>
#include <tk/app/Application.h>
#include <tk/app/ApplicationScope.h>
#include <tk/backends/HeadlessBackend.h>
#include <tk/controls/Form.h>
#include <tk/window/ScreenShot.h>

// Exits 0 only when the edit shows "5.00 mm" and its screenshot has a width; the text is printed
// either way.
int main() {
  tk::TApplicationScope app;
  tk::Application->Initialize(std::make_unique<tk::THeadlessBackend>());
  // A fixed separator keeps the expected text independent of the locale.
  tk::Application->SetDecimalSeparator('.');
  tk::TForm* form = nullptr;
  tk::Application->CreateForm(form);
  auto* edit = new kelo::TKeloSpinEdit(form);
  edit->SetParent(form);
  edit->SetBounds(16, 16, 217, 28);
  edit->SetValueUnit("mm");
  edit->SetValue(5);
  form->Show();
  // Handles the messages that showing the form queued before the text and pixels are checked.
  tk::Application->ProcessMessages();
  const bool ok = edit->Text() == "5.00 mm" && tk::ScreenShot(*edit).Width() > 0;
  std::printf("%s\n", edit->Text().c_str());
  return ok ? 0 : 1;
}

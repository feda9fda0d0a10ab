// docs-designer-pictures: renders the pictures of the "Designing forms" guide headless: the
// designer's window and the demo's form open in it with its first spin edit selected. Usage:
// docs-designer-pictures FORM-FILE OUT-DIR.

#include <cstdio>
#include <exception>
#include <string>

#include "DesignerWindow.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/testing/Testing.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: docs-designer-pictures FORM-FILE OUT-DIR\n", stderr);
    return 2;
  }
  try {
    tk::testing::HeadlessApp app;
    tk::TClassRegistry classes;
    tk::RegisterStockClasses(classes);
    classes.Register(kelo::TKeloSpinEdit::StaticClass());
    auto* window = new kelo::designer::TDesignerWindow(tk::Application, classes);
    tk::Application->SetMainForm(window);
    window->Show();
    if (!window->OpenFile(argv[1])) return 1;
    window->ShowDesignedForm();
    tk::TForm* form = window->Designer().DesignedForm();
    tk::TComponent* edit = form ? form->FindComponent("KeloSpinEdit1") : nullptr;
    if (!edit) return 1;
    window->Designer().SetSelection({edit});
    tk::testing::ProcessMessages();
    const std::string dir = argv[2];
    tk::testing::SavePng(*window, dir + "/designer-window.png");
    tk::testing::SavePng(*form, dir + "/designer-form.png");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "docs-designer-pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}

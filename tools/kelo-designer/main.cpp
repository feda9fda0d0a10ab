// kelo-designer: the visual form designer.
//
//   kelo-designer [FILE]
//
// Opens FILE, a form description in the text or the binary format (a new empty form without
// it), shows it as a form of its own in design mode beside the designer's window, and runs until
// the designer's window is closed (asking "Save changes?" when there are any). It needs a
// display.

#include <cstdio>
#include <cstring>
#include <exception>

#include "DesignerWindow.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/backends/BackendFactory.h"

namespace {

constexpr const char* kUsage =
    "usage: kelo-designer [FILE]\n"
    "FILE is a form description, text or binary (TPF0); without it a new form is opened.\n"
    "Save As writes the binary format when the name ends in .dfm, else the text form.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    if (tk::Application->Backend().Name() == "headless") {
      std::fputs("kelo-designer: no display (set DISPLAY to run the designer)\n", stderr);
      return 1;
    }
    tk::TClassRegistry classes;
    tk::RegisterStockClasses(classes);
    classes.Register(kelo::TKeloSpinEdit::StaticClass());
    auto* window = new kelo::designer::TDesignerWindow(tk::Application, classes);
    tk::Application->SetMainForm(window);
    window->Show();
    if (argc == 2) window->OpenFile(argv[1]);
    window->ShowDesignedForm();
    tk::Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelo-designer: %s\n", e.what());
    return 1;
  }
  return 0;
}

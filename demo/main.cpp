// kelo-demo: one window, Form1, with three spin edits set up by its stored description. With a
// display it runs until the window is closed; without one it renders the form headless to a PNG
// and says where it is (the only argument: its path).
// KELO_DEMO_REPORT=path: at exit, the three edits' texts are written to that file, one a line
// (for the end-to-end tests).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "Unit1.h"
#include "tk/Application.h"
#include "tk/ProgramMain.h"

namespace {

constexpr const char* kUsage =
    "usage: kelo-demo [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

void WriteReport(const char* path) {
  std::ofstream out(path);
  for (kelo::TKeloSpinEdit* edit :
       {Form1->KeloSpinEdit1, Form1->KeloSpinEdit2, Form1->KeloSpinEdit3}) {
    out << (edit ? edit->Text() : std::string("(missing)")) << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "kelo-demo.png", png))
    return *exitCode;
  int code = 0;
  try {
    tk::Application = new tk::TApplication();
    tk::Application->Initialize();
    RegisterDemoClasses(tk::Application->Classes());
    tk::Application->CreateForm(Form1);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the demo form to %s\n", png.c_str());
    if (const char* report = std::getenv("KELO_DEMO_REPORT")) WriteReport(report);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelo-demo: %s\n", e.what());
    code = 1;
  }
  // The application owns the form and frees it with itself.
  delete tk::Application;
  tk::Application = nullptr;
  Form1 = nullptr;
  return code;
}

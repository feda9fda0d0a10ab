// kelo-demo: one window, Form1, with three spin edits set up by its stored description. With a
// display it runs until the window is closed; without one it renders the form headless to a PNG
// and says where it is (the only argument: its path).

#include <cstdio>
#include <exception>
#include <string>

#include "Unit1.h"
#include "tk/accessibility/Accessibility.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"

namespace {

constexpr const char* kUsage =
    "usage: kelo-demo [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "kelo-demo.png", png))
    return *exitCode;
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::EnableAccessibility();
    RegisterDemoClasses(tk::Application->Classes());
    tk::Application->CreateForm(Form1);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the demo form to %s\n", png.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelo-demo: %s\n", e.what());
    code = 1;
  }
  Form1 = nullptr;
  return code;
}

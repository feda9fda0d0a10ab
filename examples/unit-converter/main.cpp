// unit-converter: converts lengths between metric and imperial units. Its form comes from a
// stored description; with a display it runs until the window is closed, without one it
// renders the form to a PNG and says where (the only argument: its path).

#include <cstdio>
#include <exception>
#include <string>

#include "ConverterForm.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"

namespace {

constexpr const char* kUsage =
    "usage: unit-converter [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "unit-converter.png", png))
    return *exitCode;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::Application->Classes().Register(kelo::TKeloSpinEdit::StaticClass());
    TConverterForm* form = nullptr;
    tk::Application->CreateForm(form);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the unit converter to %s\n", png.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unit-converter: %s\n", e.what());
    return 1;
  }
  return 0;
}

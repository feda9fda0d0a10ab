// tk-sample: a form with an edit and panels. With a display it runs in a real window; without
// one it renders the form headless to a PNG and says where (the only argument: its path).

#include <cstdio>
#include <exception>
#include <string>

#include "SampleForm.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"

namespace {

constexpr const char* kUsage =
    "usage: tk-sample [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "tk-sample.png", png))
    return *exitCode;
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    TSampleForm* form = nullptr;
    tk::Application->CreateForm(form);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the sample form to %s\n", png.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tk-sample: %s\n", e.what());
    code = 1;
  }
  return code;
}

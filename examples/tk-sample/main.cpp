// tk-sample: a form with an edit and panels. With a display it runs in a real window; without
// one it renders the form headless to a PNG and says where (the only argument: its path).
// TK_SAMPLE_REPORT=path: at exit, the edit's final text is written to that file (for tests that
// drive the real window from outside).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "SampleForm.h"
#include "tk/Application.h"
#include "tk/ScreenShot.h"

namespace {

constexpr const char* kUsage =
    "usage: tk-sample [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string arg = argc > 1 ? argv[1] : "";
  if (arg == "--help" || arg == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Options we do not know and extra arguments are mistakes, not file names.
  if (argc > 2 || (arg.size() > 1 && arg[0] == '-')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string png = arg.empty() ? "tk-sample.png" : arg;
  int code = 0;
  try {
    tk::Application = new tk::TApplication();
    tk::Application->Initialize();
    TSampleForm* form = nullptr;
    tk::Application->CreateForm(form);
    if (tk::Application->Backend().Name() == "headless") {
      form->Show();
      tk::Application->ProcessMessages();
      tk::SaveScreenShot(*form, png);
      std::printf("No display: rendered the sample form to %s\n", png.c_str());
    } else {
      tk::Application->Run();
    }
    if (const char* report = std::getenv("TK_SAMPLE_REPORT"))
      std::ofstream(report) << form->Edit->Text();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tk-sample: %s\n", e.what());
    code = 1;
  }
  delete tk::Application;
  tk::Application = nullptr;
  return code;
}

// spin-sample: a form with one spin edit. With a display it runs in a real window; without one
// it renders the form headless to a PNG and says where (the only argument: its path).
// SPIN_SAMPLE_REPORT=path: at exit, the spin edit's final text is written to that file.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "SpinSampleForm.h"
#include "tk/Application.h"
#include "tk/ScreenShot.h"

namespace {

constexpr const char* kUsage =
    "usage: spin-sample [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string arg = argc > 1 ? argv[1] : "";
  if (arg == "--help" || arg == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 2 || (arg.size() > 1 && arg[0] == '-')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string png = arg.empty() ? "spin-sample.png" : arg;
  int code = 0;
  try {
    tk::Application = new tk::TApplication();
    tk::Application->Initialize();
    TSpinSampleForm* form = nullptr;
    tk::Application->CreateForm(form);
    if (tk::Application->Backend().Name() == "headless") {
      form->Show();
      tk::Application->ProcessMessages();
      tk::SaveScreenShot(*form, png);
      std::printf("No display: rendered the spin sample to %s\n", png.c_str());
    } else {
      tk::Application->Run();
    }
    if (const char* report = std::getenv("SPIN_SAMPLE_REPORT"))
      std::ofstream(report) << form->SpinEdit->Text();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spin-sample: %s\n", e.what());
    code = 1;
  }
  delete tk::Application;
  tk::Application = nullptr;
  return code;
}

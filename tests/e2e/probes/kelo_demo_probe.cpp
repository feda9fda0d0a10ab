// kelo-demo (demo/) with what the end-to-end tests read:
//   KELO_DEMO_REPORT=file  the three edits' texts, one a line, written at exit

#include <cstdio>
#include <exception>
#include <string>

#include "Probe.h"
#include "Unit1.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"

namespace {

// When ReadPngArgument returns an exit code, main returns it at once, before any application
// exists.
constexpr const char* kUsage = "usage: kelo-demo-probe [PNG-PATH]\n";

// Gives one line per spin edit in a fixed order, so the report has three lines; a null edit
// pointer gives "(missing)" instead of being dereferenced.
std::string EditTexts() {
  std::string texts;
  for (kelo::TKeloSpinEdit* edit :
       {Form1->KeloSpinEdit1, Form1->KeloSpinEdit2, Form1->KeloSpinEdit3})
    texts += (edit ? edit->Text() : std::string("(missing)")) + '\n';
  return texts;
}

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "kelo-demo.png", png))
    return *exitCode;
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    RegisterDemoClasses(tk::Application->Classes());
    tk::Application->CreateForm(Form1);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the demo form to %s\n", png.c_str());
    // Runs once RunOrRender returns, whether the form ran on a display or was rendered to the PNG;
    // an exception skips the report.
    e2e::WriteReport("KELO_DEMO_REPORT", EditTexts());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelo-demo: %s\n", e.what());
    code = 1;
  }
  // Reached on both the normal and the exception path, after the application scope has ended.
  Form1 = nullptr;
  return code;
}

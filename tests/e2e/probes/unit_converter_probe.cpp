// unit-converter (examples/unit-converter) with what the end-to-end test reads:
//   UNIT_CONVERTER_REPORT=file  at exit: the value's and the result's texts, the two units, the
//                               check box (0 or 1) and how many times About was closed, a line
//                               each ("value 3 cm")

#include <cstdio>
#include <exception>
#include <string>

#include "ConverterForm.h"
#include "Probe.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"

namespace {

constexpr const char* kUsage = "usage: unit-converter-probe [PNG-PATH]\n";

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "unit-converter.png", png))
    return *exitCode;
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::Application->Classes().Register(kelo::TKeloSpinEdit::StaticClass());
    TConverterForm* form = nullptr;
    tk::Application->CreateForm(form);
    // The About item's own handler runs the modal message box; this one counts its returns.
    int abouts = 0;
    const tk::TNotifyEvent about = form->AboutItem->OnClick();
    form->AboutItem->SetOnClick([about, &abouts](tk::TObject* sender) {
      about(sender);
      ++abouts;
    });
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the unit converter to %s\n", png.c_str());
    e2e::WriteReport("UNIT_CONVERTER_REPORT",
                     "value " + form->ValueEdit->Text() + "\nresult " + form->ResultEdit->Text() +
                         "\nfrom " + form->FromUnit->Text() + "\nto " + form->ToUnit->Text() +
                         "\nwhole " + (form->WholeNumbers->Checked() ? "1" : "0") + "\nabout " +
                         std::to_string(abouts) + "\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unit-converter: %s\n", e.what());
    code = 1;
  }
  return code;
}

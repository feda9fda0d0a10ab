// spin-sample (examples/spin-sample) with what the end-to-end tests read:
//   SPIN_SAMPLE_REPORT=file  the spin edit's final text, written at exit
//   SPIN_SAMPLE_TRACE=file   one line appended per event a test follows from outside:
//     button X Y WIDTH HEIGHT   the drop button's screen rectangle, once the form is shown
//     value TEXT                the spin edit's text, at every OnChange
//     thumb POSITION            the popup track bar's position, at every change of it
//     popup shown|hidden        the popup window appearing and going

#include <cstdio>
#include <exception>
#include <string>

#include "Probe.h"
#include "SpinSampleForm.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"
#include "tk/controls/TrackBar.h"

namespace {

constexpr const char* kUsage = "usage: spin-sample-probe [PNG-PATH]\n";

void Trace(const std::string& line) {
  e2e::AppendLine("SPIN_SAMPLE_TRACE", line);
}

void FollowEvents(TSpinSampleForm& form) {
  using namespace tk;
  kelo::TKeloSpinEdit* spin = form.SpinEdit;
  spin->SetOnChange([spin](TObject*) { Trace("value " + spin->Text()); });
  spin->TrackBar()->SetOnChange(
      [spin](TObject*) { Trace("thumb " + std::to_string(spin->TrackBar()->Position())); });
  spin->Popup()->SetOnHide([](TObject*) { Trace("popup hidden"); });
  // The spin edit's own show handler runs first; this one records that the popup appeared.
  const TNotifyEvent show = spin->Popup()->OnShow();
  spin->Popup()->SetOnShow([show](TObject* sender) {
    if (show) show(sender);
    Trace("popup shown");
  });
  form.SetOnShow([spin](TObject*) {
    const TControl* button = spin->DropButton();
    const TPoint at = button->ClientToScreen({0, 0});
    Trace("button " + std::to_string(at.X) + " " + std::to_string(at.Y) + " " +
          std::to_string(button->Width()) + " " + std::to_string(button->Height()));
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "spin-sample.png", png))
    return *exitCode;
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    TSpinSampleForm* form = nullptr;
    tk::Application->CreateForm(form);
    FollowEvents(*form);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the spin sample to %s\n", png.c_str());
    e2e::WriteReport("SPIN_SAMPLE_REPORT", form->SpinEdit->Text());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spin-sample: %s\n", e.what());
    code = 1;
  }
  return code;
}

// tk-sample (examples/tk-sample) with what the end-to-end tests read:
//   TK_SAMPLE_REPORT=file     the edit's final text, written at exit
//   TK_SAMPLE_SELECTION=file  "down|move|up SELSTART SELLENGTH" appended after every left press,
//                             move with the left button held and left release the edit handles
//                             (to follow a drag)

#include <cstdio>
#include <exception>
#include <string>

#include "Probe.h"
#include "SampleForm.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/ProgramMain.h"
#include "tk/backends/BackendFactory.h"

namespace {

constexpr const char* kUsage = "usage: tk-sample-probe [PNG-PATH]\n";

void TraceSelection(const tk::TCustomEdit& edit, const char* kind) {
  e2e::AppendLine("TK_SAMPLE_SELECTION", std::string(kind) + ' ' + std::to_string(edit.SelStart()) +
                                             ' ' + std::to_string(edit.SelLength()));
}

void FollowSelection(tk::TCustomEdit& edit) {
  using namespace tk;
  edit.SetOnMouseDown([&edit](TObject*, TMouseButton button, TShiftState shift, int, int) {
    if (button == mbLeft && !shift.Contains(ssDouble)) TraceSelection(edit, "down");
  });
  edit.SetOnMouseMove([&edit](TObject*, TShiftState shift, int, int) {
    if (shift.Contains(ssLeft)) TraceSelection(edit, "move");
  });
  edit.SetOnMouseUp([&edit](TObject*, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft) TraceSelection(edit, "up");
  });
}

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
    FollowSelection(*form->Edit);
    if (tk::RunOrRender(png))
      std::printf("No display: rendered the sample form to %s\n", png.c_str());
    e2e::WriteReport("TK_SAMPLE_REPORT", form->Edit->Text());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tk-sample: %s\n", e.what());
    code = 1;
  }
  return code;
}

// A form with one focused edit that appends every wheel message it gets to TK_WHEEL_REPORT:
// "wheel DELTA" (WM_MOUSEWHEEL) or "hwheel DELTA" (WM_MOUSEHWHEEL). No example reacts to the
// horizontal wheel, so the end-to-end test reads it here.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "Probe.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/backends/BackendFactory.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"

namespace {

class TWheelEdit : public tk::TCustomEdit {
 public:
  using tk::TCustomEdit::TCustomEdit;

  void Dispatch(tk::TMessage& m) override {
    if (m.Msg == tk::WM_MOUSEWHEEL || m.Msg == tk::WM_MOUSEHWHEEL)
      e2e::AppendLine("TK_WHEEL_REPORT",
                      std::string(m.Msg == tk::WM_MOUSEWHEEL ? "wheel " : "hwheel ") +
                          std::to_string(static_cast<std::int16_t>(m.WParam >> 16)));
    tk::TCustomEdit::Dispatch(m);
  }
};

}  // namespace

int main() {
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    auto* form = new tk::TForm(tk::Application);
    form->SetCaption("wheel-probe");
    tk::Application->SetMainForm(form);
    form->SetBounds(100, 100, 240, 80);
    auto* edit = new TWheelEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 200, 21);
    form->SetActiveControl(edit);
    form->Show();
    tk::Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wheel-probe: %s\n", e.what());
    return 1;
  }
  return 0;
}

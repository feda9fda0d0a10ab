// Input routing from the backend to the controls: the wheels reach the focused control.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// An edit that records the wheel messages it gets, with their deltas.
class TWheelEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  std::vector<std::pair<std::uint32_t, int>> Wheels;

  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_MOUSEWHEEL || m.Msg == WM_MOUSEHWHEEL)
      Wheels.emplace_back(m.Msg, static_cast<std::int16_t>(m.WParam >> 16));
    TCustomEdit::Dispatch(m);
  }
};

// Guards against the horizontal wheel lost, taken for the vertical one, or its sign turned:
// each wheel's notches arrive as its own message at the control with the keyboard focus, whatever
// lies under the pointer.
TEST(InputRouter, BothWheelsReachTheFocusedControlAsTheirOwnMessages) {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  auto* first = new TWheelEdit(form);
  first->SetParent(form);
  first->SetBounds(10, 10, 120, 21);
  auto* second = new TWheelEdit(form);
  second->SetParent(form);
  second->SetBounds(10, 50, 120, 21);
  form->Show();
  second->SetFocus();
  tt::ProcessMessages();
  const TPoint overFirst = tt::ScreenPoint(*first, 5, 5);
  app.Backend().QueuePointerWheel(overFirst, 120);
  app.Backend().QueuePointerHWheel(overFirst, -120);
  app.Backend().QueuePointerHWheel(overFirst, 240);
  app.Backend().QueuePointerWheel(overFirst, -120);
  tt::ProcessMessages();
  const std::vector<std::pair<std::uint32_t, int>> expected = {
      {WM_MOUSEWHEEL, 120}, {WM_MOUSEHWHEEL, -120}, {WM_MOUSEHWHEEL, 240}, {WM_MOUSEWHEEL, -120}};
  EXPECT_EQ(second->Wheels, expected);
  EXPECT_TRUE(first->Wheels.empty());
}

}  // namespace

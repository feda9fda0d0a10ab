// The toolkit under faults of its users: controls freed while listed, 8-bit text written to an
// edit, pointer input over disabled controls and handlers that throw during message processing.

#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>
#include <string>
#include <vector>

#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/core/ComponentTracker.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// A shown form with a panel holding two edits, and a third edit on the form itself.
struct RobustnessFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TPanel* panel = new TPanel(form);
  TCustomEdit* a = new TCustomEdit(form);
  TCustomEdit* b = new TCustomEdit(form);
  TCustomEdit* c = new TCustomEdit(form);
  std::vector<std::string> errors;

  RobustnessFixture() {
    form->SetBounds(100, 100, 400, 300);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 300, 120);
    a->SetParent(panel);
    a->SetBounds(10, 10, 100, 21);
    b->SetParent(panel);
    b->SetBounds(10, 50, 100, 21);
    c->SetParent(form);
    c->SetBounds(10, 200, 100, 21);
    Application->SetOnException(
        [this](TObject*, const std::exception& e) { errors.push_back(e.what()); });
    form->Show();
    tt::ProcessMessages();
  }

  static void ClickAt(const TControl& control, int x = 5, int y = 5) {
    const TPoint p = tt::ScreenPoint(control, x, y);
    tt::Click(p.X, p.Y);
  }
};

using ToolkitRobustness = RobustnessFixture;

// Guards against a freed windowed control staying in its parent's tab list (Tab read it).
TEST_F(ToolkitRobustness, TabAfterFreeingAWindowedChildSkipsIt) {
  a->SetFocus();
  delete b;
  tt::KeyPress(VK_TAB);
  EXPECT_TRUE(c->Focused());
  tt::KeyPress(VK_TAB);
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(panel->ControlCount(), 1);
}

// Guards against a form that remembers a freed control as its active control and focuses it
// again when shown.
TEST_F(ToolkitRobustness, FreedFocusedControlIsNoLongerTheFormsActiveControl) {
  b->SetFocus();
  ASSERT_EQ(form->ActiveControl(), b);
  delete b;
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), HWND{0});
  form->Hide();
  form->Show();
  tt::ProcessMessages();
  EXPECT_TRUE(a->Focused());
}

// Guards against a form that keeps, as its active control, a control whose parent was moved to
// another form (the control lives on, so no free notification reaches the first form).
TEST_F(ToolkitRobustness, ActiveControlMovedToAnotherFormIsForgotten) {
  a->SetFocus();
  ASSERT_EQ(form->ActiveControl(), a);
  auto* other = new TForm(Application);
  panel->SetParent(other);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(other->ActiveControl(), nullptr);
  c->SetFocus();
  EXPECT_EQ(form->ActiveControl(), c);
  // A focus change inside one form is not recorded by another.
  EXPECT_EQ(other->ActiveControl(), nullptr);
}

// Guards against hiding or disabling that goes on with a control whose exit handler, run by the
// loss of the focus, freed it.
TEST_F(ToolkitRobustness, HidingOrDisablingAControlWhoseExitFreesIt) {
  for (const bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hide" : "disable");
    auto* victim = new TCustomEdit(form);
    victim->SetParent(panel);
    victim->SetBounds(150, 10, 100, 21);
    victim->SetFocus();
    victim->SetOnExit([victim](TObject*) { delete victim; });
    TComponentTracker alive(victim);
    if (hide)
      victim->SetVisible(false);
    else
      victim->SetEnabled(false);
    EXPECT_TRUE(alive.Deleted());
    tt::ProcessMessages();
    ClickAt(*c);
    EXPECT_TRUE(c->Focused());
  }
}

// Guards against messages, capture and hover that still name a freed control.
TEST_F(ToolkitRobustness, FreedControlLeavesCaptureHoverAndQueue) {
  const TPoint p = tt::ScreenPoint(*b, 5, 5);
  tt::MouseMove(p.X, p.Y);
  tt::MouseDown(p.X, p.Y);
  b->SetMouseCapture(true);
  PostMessage(b->Handle(), WM_USER + 1, 0, 0);
  delete b;
  EXPECT_EQ(GetCaptureControl(), nullptr);
  tt::MouseMove(p.X + 1, p.Y);
  tt::MouseUp(p.X + 1, p.Y);
  tt::ProcessMessages();
  ClickAt(*c);
  EXPECT_TRUE(c->Focused());
}

// Guards against an edit that compares the raw text with its cleaned-up copy: writing the same
// malformed text twice must count as unchanged the second time.
TEST_F(ToolkitRobustness, RewritingMalformedUtf8IsNoChange) {
  int changes = 0;
  a->SetOnChange([&changes](TObject*) { ++changes; });
  a->SetText("1\xB0");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(a->Text(), "1\xEF\xBF\xBD");
  a->SetText("1\xB0");
  a->SetText(a->Text());
  EXPECT_EQ(changes, 1);
}

// Guards against the children of a disabled control taking pointer input.
TEST_F(ToolkitRobustness, DisabledParentShieldsItsChildrenFromThePointer) {
  int downs = 0;
  a->SetOnMouseDown([&downs](TObject*, TMouseButton, TShiftState, int, int) { ++downs; });
  c->SetFocus();
  panel->SetEnabled(false);
  ClickAt(*a);
  EXPECT_EQ(downs, 0);
  EXPECT_TRUE(c->Focused());
  panel->SetEnabled(true);
  ClickAt(*a);
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(a->Focused());
}

// Guards against a capture that a disabled control keeps: later input went to it for ever.
TEST_F(ToolkitRobustness, CaptureHeldInsideADisabledParentIsReleased) {
  a->SetMouseCapture(true);
  panel->SetEnabled(false);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  // Taken while disabled: the next pointer event drops it.
  a->SetMouseCapture(true);
  ClickAt(*c);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_TRUE(c->Focused());
}

// Guards against an exception from a handler escaping the input routing and leaving the
// capture and the pressed state behind, so that every later click failed as well.
TEST_F(ToolkitRobustness, HandlerExceptionDuringAClickIsReportedAndForgotten) {
  a->SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) {
    throw std::runtime_error("broken handler");
  });
  const TPoint p = tt::ScreenPoint(*a, 5, 5);
  EXPECT_NO_THROW(tt::MouseDown(p.X, p.Y));
  ASSERT_EQ(errors, std::vector<std::string>{"broken handler"});
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(a->ControlState() & (csLButtonDown | csClicked), 0u);
  EXPECT_NO_THROW(tt::MouseUp(p.X, p.Y));
  ClickAt(*c);
  EXPECT_TRUE(c->Focused());
  EXPECT_EQ(errors.size(), 1u);
}

// Guards against exceptions from key, text and posted-message handlers escaping the loop.
TEST_F(ToolkitRobustness, HandlerExceptionsFromKeysTextAndPostedMessagesAreCaught) {
  a->SetOnKeyDown([](TObject*, std::uint16_t&, TShiftState) { throw std::runtime_error("key"); });
  a->SetOnChange([](TObject*) { throw std::runtime_error("text"); });
  a->SetFocus();
  EXPECT_NO_THROW(tt::KeyPress('A'));
  EXPECT_NO_THROW(tt::TypeText("x"));
  a->SetOnKeyDown({});
  b->SetOnExit([](TObject*) { throw std::runtime_error("exit"); });
  b->SetFocus();
  EXPECT_NO_THROW(tt::KeyPress(VK_TAB));
  EXPECT_EQ(errors, (std::vector<std::string>{"key", "text", "exit"}));
}

// Guards against a message loop that stops at a failing handler of a posted message.
TEST_F(ToolkitRobustness, PostedMessageHandlerExceptionIsCaughtAndTheQueueGoesOn) {
  class TThrowing : public TCustomEdit {
   public:
    using TCustomEdit::TCustomEdit;
    int Seen = 0;
    void Dispatch(TMessage& m) override {
      if (m.Msg == WM_USER + 7) {
        ++Seen;
        throw EWindowError("posted");
      }
      TCustomEdit::Dispatch(m);
    }
  };
  auto* t = new TThrowing(form);
  t->SetParent(form);
  PostMessage(t->Handle(), WM_USER + 7, 0, 0);
  PostMessage(t->Handle(), WM_USER + 7, 0, 0);
  EXPECT_NO_THROW(tt::ProcessMessages());
  EXPECT_EQ(t->Seen, 2);
  EXPECT_EQ(errors, (std::vector<std::string>{"posted", "posted"}));
}

// A control whose paint throws, or frees the control, as asked.
class TPaintProbe : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;
  bool Throw = false;
  bool FreeSelf = false;

 protected:
  void Paint() override {
    ++Paints;
    if (FreeSelf)
      delete this;
    else if (Throw)
      throw EWindowError("paint");
  }
};

// Guards against a failing paint that escaped the loop and left its window marked as painting,
// so that it never painted again.
TEST_F(ToolkitRobustness, PaintExceptionIsReportedAndTheWindowPaintsAgain) {
  auto* probe = new TPaintProbe(form);
  probe->SetParent(form);
  probe->SetBounds(200, 150, 40, 40);
  tt::ProcessMessages();
  probe->Throw = true;
  probe->Invalidate();
  EXPECT_NO_THROW(tt::ProcessMessages());
  EXPECT_EQ(errors, std::vector<std::string>{"paint"});
  probe->Throw = false;
  const int before = probe->Paints;
  probe->Invalidate();
  tt::ProcessMessages();
  EXPECT_EQ(probe->Paints, before + 1);
}

// Guards against the paint walk going on with a control that its own paint freed.
TEST_F(ToolkitRobustness, PaintThatFreesItsControlEndsThePaintCleanly) {
  auto* probe = new TPaintProbe(form);
  probe->SetParent(form);
  probe->SetBounds(200, 150, 40, 40);
  probe->FreeSelf = true;
  TComponentTracker alive(probe);
  probe->Invalidate();
  EXPECT_NO_THROW(tt::ProcessMessages());
  EXPECT_TRUE(alive.Deleted());
  ClickAt(*c);
  EXPECT_TRUE(c->Focused());
}

// Guards against a default exception report that says nothing: without OnException the
// message goes to stderr.
TEST_F(ToolkitRobustness, DefaultExceptionReportGoesToStderr) {
  Application->SetOnException({});
  a->SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) {
    throw EConvertError("'x' is not a number");
  });
  ::testing::internal::CaptureStderr();
  ClickAt(*a);
  const std::string out = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("'x' is not a number"), std::string::npos) << out;
}

// Guards against a tracker that misses the freeing of its component, or outlives it badly.
TEST(ComponentTracker, ReportsTheFreeingOfItsComponent) {
  auto* owner = new TComponent(nullptr);
  auto* child = new TComponent(owner);
  TComponentTracker ownerTracker(owner);
  TComponentTracker childTracker(child);
  {
    TComponentTracker shortLived(child);
    EXPECT_EQ(shortLived.Component(), child);
  }
  EXPECT_TRUE(childTracker.Exists());
  delete owner;  // frees the child too
  EXPECT_TRUE(ownerTracker.Deleted());
  EXPECT_TRUE(childTracker.Deleted());
  EXPECT_EQ(childTracker.Component(), nullptr);
  TComponentTracker none(nullptr);
  EXPECT_TRUE(none.Deleted());
}

// Guards against a broken tracker list: trackers of one component end in any order (the list
// is linked through the trackers), and those left still learn of the freeing.
TEST(ComponentTracker, TrackersOfOneComponentEndInAnyOrder) {
  auto* component = new TComponent(nullptr);
  auto first = std::make_unique<TComponentTracker>(component);
  auto second = std::make_unique<TComponentTracker>(component);
  auto third = std::make_unique<TComponentTracker>(component);
  second.reset();  // from the middle of the list
  third.reset();   // its head
  TComponentTracker fourth(component);
  EXPECT_TRUE(first->Exists());
  delete component;
  EXPECT_TRUE(first->Deleted());
  EXPECT_TRUE(fourth.Deleted());
  first.reset();  // after the component: must not touch it
}

}  // namespace

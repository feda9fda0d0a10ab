// The input router: which window is active and has the display's keyboard (a click, another
// program, Alt+F4), the focus a click or Tab gives, the mouse capture and the pointer hooks, the
// cursor under the pointer, and input that meets freed or disabled controls and throwing handlers.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixtures.h"
#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/core/ComponentTracker.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using Activation = tt::ActivationFixture;
using MessageSemantics = tt::MessageFixture;
using ProbeFixture = tt::ProbeFixture;
using ToolkitRobustness = tt::RobustnessFixture;
using Cursor = tt::PointerFixture;

// Guards against a caret that keeps blinking in a window the user left.
TEST_F(Activation, AnotherProgramTakingTheKeyboardHidesTheCaretAndStopsTheBlink) {
  ASSERT_TRUE(CaretOnScreen(*editA));
  log.clear();
  FocusTo(0);
  EXPECT_FALSE(Application->Active());
  EXPECT_FALSE(formA->Active());
  EXPECT_FALSE(editA->Focused());
  // The focus stays where it was inside the program: no exit, and it comes back there.
  EXPECT_EQ(GetFocus(), editA->Handle());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(CaretOnScreen(*editA)) << "after " << i * 530 << " ms";
    tt::AdvanceClock(530);
  }
  EXPECT_FALSE(BlinkTimerRunning(*editA));
  EXPECT_EQ(log, (std::vector<std::string>{"A-", "app-"}));

  log.clear();
  FocusTo(SurfaceOf(*formA));
  EXPECT_TRUE(Application->Active());
  EXPECT_TRUE(formA->Active());
  EXPECT_TRUE(editA->Focused());
  EXPECT_TRUE(CaretOnScreen(*editA));
  EXPECT_TRUE(BlinkTimerRunning(*editA));
  EXPECT_EQ(log, (std::vector<std::string>{"A+", "app+"}));
}

// Guards against a selection left highlighted in an inactive window, and against HideSelection
// off hiding it anyway.
TEST_F(Activation, InactiveEditHidesItsSelectionUnlessHideSelectionIsOff) {
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "HideSelection" : "no HideSelection");
    editA->SetHideSelection(hide);
    FocusTo(SurfaceOf(*formA));
    editA->SelectAll();
    tt::ProcessMessages();
    // Above the selected "a" (no glyph there): the highlight while active.
    ASSERT_EQ(tt::PixelAt(*editA, 3, 2), ColorToRGB(clHighlight));
    FocusTo(0);
    EXPECT_EQ(tt::PixelAt(*editA, 3, 2) == ColorToRGB(clHighlight), !hide);
    EXPECT_EQ(editA->SelLength(), 3);
  }
}

// Guards against activation that never reaches the forms, and against a click that leaves the
// keyboard with the other window (on a display without a window manager nothing else moves it).
TEST_F(Activation, ClickActivatesAWindowAndGivesItTheKeyboard) {
  formB->Show();
  tt::ProcessMessages();
  EXPECT_TRUE(formB->Active());
  EXPECT_FALSE(formA->Active());
  EXPECT_TRUE(editB->Focused());
  EXPECT_FALSE(CaretOnScreen(*editA));

  log.clear();
  // On the form's face, not on its edit: the form gives the keyboard back to its edit.
  const TPoint p = tt::ScreenPoint(*formA, 200, 150);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_TRUE(formA->Active());
  EXPECT_EQ(app.Backend().FocusSurface(), SurfaceOf(*formA));
  EXPECT_TRUE(editA->Focused());
  // Entered without a click on it, the edit selects its text, and shows it selected.
  EXPECT_EQ(editA->SelLength(), 3);
  EXPECT_EQ(tt::PixelAt(*editA, 3, 2), ColorToRGB(clHighlight));
  EXPECT_EQ(log, (std::vector<std::string>{"B-", "A+", "B exit", "A enter"}));
  EXPECT_TRUE(Application->Active());
}

// Guards against the active form staying "active" once hidden, and against Alt+F4 doing
// nothing without a window manager.
TEST_F(Activation, AltF4ClosesTheActiveFormAndTheNextOneTakesOver) {
  int closes = 0;
  formB->SetOnClose([&](TObject*, TCloseAction&) { ++closes; });
  formB->Show();
  tt::ProcessMessages();
  tt::KeyPress(VK_F4, {ssAlt});
  tt::ProcessMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(formB->Visible());
  EXPECT_TRUE(formA->Visible());
  EXPECT_TRUE(formA->Active());
  EXPECT_TRUE(editA->Focused());
  // F4 without Alt, or with Ctrl as well, is an ordinary key.
  tt::KeyPress(VK_F4);
  tt::KeyPress(VK_F4, TShiftState(ssAlt | ssCtrl));
  tt::ProcessMessages();
  EXPECT_TRUE(formA->Visible());
  tt::KeyPress(VK_F4, {ssAlt});
  tt::ProcessMessages();
  EXPECT_FALSE(formA->Visible());
}

// Guards against a form's ActiveControl and the focus telling two stories: each form keeps its
// own while another holds the focus, and activation gives it the focus back.
TEST_F(Activation, EachFormKeepsItsActiveControlAndActivationFocusesIt) {
  auto* editA2 = new TCustomEdit(formA);
  editA2->SetParent(formA);
  editA2->SetBounds(10, 40, 150, 21);
  editA2->SetFocus();
  formB->Show();
  tt::ProcessMessages();
  EXPECT_EQ(GetFocus(), editB->Handle());
  EXPECT_EQ(formA->ActiveControl(), editA2);
  EXPECT_EQ(formB->ActiveControl(), editB);

  FocusTo(SurfaceOf(*formA));
  EXPECT_TRUE(editA2->Focused());
  EXPECT_EQ(formB->ActiveControl(), editB);

  // Set on a showing form, the active control takes the focus.
  log.clear();
  formA->SetActiveControl(editA);
  EXPECT_TRUE(editA->Focused());
  EXPECT_EQ(formA->ActiveControl(), editA);
  EXPECT_EQ(log, (std::vector<std::string>{"A enter"}));
}

// Guards against activation that only forms hear: any top-level window is told through its
// hook, and a click on it deactivates the form.
TEST_F(Activation, TopLevelWindowHearsItsActivationThroughItsHook) {
  struct TLoggingWindow : TCustomControl {
    using TCustomControl::TCustomControl;
    std::vector<std::string>* Log = nullptr;
    void ActivationChanged(bool active) override { Log->push_back(active ? "W+" : "W-"); }
  };
  auto* window = new TLoggingWindow(Application);
  window->Log = &log;
  window->SetBounds(700, 500, 60, 40);
  window->Show();
  window->HandleNeeded();
  tt::ProcessMessages();
  log.clear();
  const TPoint p = tt::ScreenPoint(*window, 10, 10);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"A-", "W+"}));
  log.clear();
  FocusTo(SurfaceOf(*formA));
  EXPECT_EQ(log, (std::vector<std::string>{"W-", "A+"}));
}

// Guards against focus handlers that cannot tell a click from keyboard entry.
TEST_F(MessageSemantics, FocusEntrySeesTheButtonOnAClickButNotOnTab) {
  edit->SetFocus();
  second->EnterSawButton.clear();
  const TPoint p = tt::ScreenPoint(*second, 5, 5);
  tt::MouseDown(p.X, p.Y);
  ASSERT_EQ(second->EnterSawButton.size(), 1u);
  EXPECT_TRUE(second->EnterSawButton[0]);
  tt::MouseUp(p.X, p.Y);
  EXPECT_FALSE(second->ControlState() & csLButtonDown);

  edit->EnterSawButton.clear();
  tt::KeyPress(VK_TAB);
  ASSERT_TRUE(edit->Focused());
  ASSERT_EQ(edit->EnterSawButton.size(), 1u);
  EXPECT_FALSE(edit->EnterSawButton[0]);
}

// Guards against mouse messages that stop at the control's edge while it holds the capture.
TEST_F(ProbeFixture, CaptureMovesOutsideTheControlReachItInClientCoordinates) {
  const TPoint inside = tt::ScreenPoint(*probe, 5, 5);
  tt::MouseDown(inside.X, inside.Y);
  EXPECT_TRUE(probe->MouseCapture());
  tt::MouseMove(inside.X - 30, inside.Y + 40);
  tt::MouseMove(inside.X + 500, inside.Y - 90);
  ASSERT_EQ(probe->Moves.size(), 2u);
  EXPECT_EQ(probe->Moves[0], (TPoint{-25, 45}));
  EXPECT_EQ(probe->Moves[1], (TPoint{505, -85}));
  tt::MouseUp(inside.X + 500, inside.Y);
  EXPECT_FALSE(probe->MouseCapture());
  // Without the capture a move outside goes elsewhere.
  tt::MouseMove(inside.X + 500, inside.Y);
  EXPECT_EQ(probe->Moves.size(), 2u);
}

// Guards against a control that needs a message switch to follow the pointer and the capture:
// the hooks of the dispatch contract run for the real input path, once each, in order.
TEST_F(ProbeFixture, PointerAndCaptureReachTheirHooks) {
  const TPoint inside = tt::ScreenPoint(*probe, 5, 5);
  tt::MouseMove(inside.X, inside.Y);
  tt::MouseDown(inside.X, inside.Y);
  tt::MouseUp(inside.X, inside.Y);
  tt::MouseMove(inside.X + 200, inside.Y);
  tt::MouseMove(inside.X, inside.Y);
  tt::MouseDown(inside.X, inside.Y);
  probe->Hide();  // a hidden control gives up the capture it held
  EXPECT_EQ(probe->Hooks,
            (std::vector<std::string>{"enter", "capture lost", "leave", "enter", "capture lost"}));
}

// Guards against the toolkit touching a control that its own OnClick handler freed.
TEST(UserCode, AClickHandlerMayFreeItsControl) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  auto* panel = new TCustomControl(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 40, 20);
  bool clicked = false;
  panel->SetOnClick([&](TObject* sender) {
    clicked = true;
    delete sender;
  });
  form->Show();
  tt::ProcessMessages();
  const TPoint p = tt::ScreenPoint(*panel, 5, 5);
  tt::Click(p.X, p.Y);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(GetCaptureControl(), nullptr);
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

TEST_F(Cursor, IsTheShapeOfTheControlUnderThePointer) {
  right->SetCursor(crHandPoint);
  MoveTo(*edit, 5, 5);
  EXPECT_EQ(Shown(), crIBeam);  // an edit's own default
  MoveTo(*right, 5, 5);
  EXPECT_EQ(Shown(), crHandPoint);
  MoveTo(*left, 5, 5);
  EXPECT_EQ(Shown(), crDefault);
  // A child with the default shape shows its parent's.
  left->SetCursor(crSizeWE);
  auto* inner = new TPanel(form);
  inner->SetParent(left);
  inner->SetBounds(10, 10, 30, 30);
  MoveTo(*inner, 5, 5);
  EXPECT_EQ(Shown(), crSizeWE);
}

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

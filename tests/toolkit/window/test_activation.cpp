// Activation: a window that loses the display's keyboard (to another program or another of our
// windows) hides its focus, its caret stops blinking and its edit hides the selection, without
// the focus moving inside the program; forms and the application hear of it; a click activates a
// window and hands it the display's keyboard; Alt+F4 closes the active form.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

struct Activation : ::testing::Test {
  // Before the application: the handlers that write it run until the application is gone.
  std::vector<std::string> log;
  tt::HeadlessApp app;
  TForm* formA = new TForm(Application);
  TCustomEdit* editA = new TCustomEdit(formA);
  TForm* formB = new TForm(Application);
  TCustomEdit* editB = new TCustomEdit(formB);

  void SetUp() override {
    Setup(*formA, *editA, "A", 100);
    Setup(*formB, *editB, "B", 600);
    Application->SetOnActivate([this](TObject*) { log.push_back("app+"); });
    Application->SetOnDeactivate([this](TObject*) { log.push_back("app-"); });
    formA->Show();
    editA->SetSelStart(1);
    tt::ProcessMessages();
  }
  void Setup(TForm& form, TCustomEdit& edit, const std::string& name, int left) {
    form.SetCaption(name);
    form.SetBounds(left, 100, 320, 209);
    edit.SetParent(&form);
    edit.SetBounds(10, 10, 150, 21);
    edit.SetText("abc");
    form.SetOnActivate([this, name](TObject*) { log.push_back(name + "+"); });
    form.SetOnDeactivate([this, name](TObject*) { log.push_back(name + "-"); });
    edit.SetOnEnter([this, name](TObject*) { log.push_back(name + " enter"); });
    edit.SetOnExit([this, name](TObject*) { log.push_back(name + " exit"); });
  }
  TSurfaceId SurfaceOf(const TForm& form) {
    for (TSurfaceId id : app.Backend().StackingOrder())
      if (app.Backend().FindSurface(id)->Params.Title == form.Caption()) return id;
    return 0;
  }
  void FocusTo(TSurfaceId surface) {
    app.Backend().QueueFocusChange(surface);
    tt::ProcessMessages();
  }
  bool CaretOnScreen(const TCustomEdit& edit) {
    return tt::PixelAt(edit, edit.CaretX(), edit.ClientHeight() / 2) == ColorToRGB(clWindowText);
  }
  bool BlinkTimerRunning(TCustomEdit& edit) {
    return KillTimer(edit.Handle(), TCustomEdit::kCaretBlinkTimer);
  }
};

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

// Guards against an active control recorded on a showing form that cannot have the focus, or
// recorded on a form it is not on: the record and the focus would disagree.
TEST_F(Activation, SetActiveControlRaisesForAControlThatCannotTakeTheFocus) {
  auto* other = new TCustomEdit(formA);
  other->SetParent(formA);
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const std::vector<Case> cases = {
      {"disabled", [&] { other->SetEnabled(false); }},
      {"hidden", [&] { other->SetVisible(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    other->SetEnabled(true);
    other->SetVisible(true);
    c.spoil();
    EXPECT_THROW(formA->SetActiveControl(other), EWindowError);
    EXPECT_EQ(formA->ActiveControl(), editA);
    EXPECT_TRUE(editA->Focused());
  }
  // A control of another form, also a hidden one.
  EXPECT_THROW(formA->SetActiveControl(editB), EWindowError);
  EXPECT_EQ(formA->ActiveControl(), editA);
  EXPECT_EQ(formB->ActiveControl(), nullptr);
}

// Guards against a hidden form that refuses an active control it cannot focus yet: it is
// recorded, and focused when the form is shown.
TEST_F(Activation, HiddenFormRecordsItsActiveControlAndFocusesItWhenShown) {
  auto* first = new TCustomEdit(formB);
  first->SetParent(formB);
  first->SetTabOrder(0);
  editB->SetEnabled(false);
  formB->SetActiveControl(editB);
  EXPECT_EQ(formB->ActiveControl(), editB);
  EXPECT_TRUE(editA->Focused());
  editB->SetEnabled(true);
  formB->Show();
  tt::ProcessMessages();
  EXPECT_TRUE(editB->Focused());
}

// Guards against clearing the active control of the focused form while its control keeps the
// focus: the focus goes to the form itself, and the control exits.
TEST_F(Activation, ClearingTheActiveControlOfTheFocusedFormFocusesTheForm) {
  log.clear();
  formA->SetActiveControl(nullptr);
  EXPECT_EQ(formA->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), formA->Handle());
  EXPECT_FALSE(editA->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"A exit"}));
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

}  // namespace

// The edit's caret blinks at 530 ms on, 530 ms off while the edit has the focus, shows solid again
// right after each key or click, and its timer stops with the focus or the edit.

#include <gtest/gtest.h>

#include "WindowFixtures.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

struct EditCaret : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TCustomEdit* edit = new TCustomEdit(form);
  TCustomEdit* other = new TCustomEdit(form);

  void SetUp() override {
    form->SetBounds(100, 100, 320, 209);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 21);
    edit->SetText("abc");
    other->SetParent(form);
    other->SetBounds(10, 50, 150, 21);
    form->Show();
    edit->SetFocus();
    edit->SetSelStart(1);
    tt::ProcessMessages();
  }

  bool CaretOnScreen() const { return tt::CaretOnScreen(*edit); }
  bool TimerRunning() { return tt::CaretTimerRunning(*edit); }
};

TEST_F(EditCaret, BlinksOnTheClockWhileFocused) {
  EXPECT_TRUE(CaretOnScreen());
  tt::AdvanceClock(529);
  EXPECT_TRUE(CaretOnScreen());
  tt::AdvanceClock(1);
  EXPECT_FALSE(CaretOnScreen());
  tt::AdvanceClock(529);
  EXPECT_FALSE(CaretOnScreen());
  tt::AdvanceClock(1);
  EXPECT_TRUE(CaretOnScreen());
  tt::AdvanceClock(530);
  EXPECT_FALSE(CaretOnScreen());
}

TEST_F(EditCaret, InputShowsItSolidAndRestartsTheBlink) {
  struct Input {
    const char* Name;
    void (*Do)(TCustomEdit&);
  };
  const Input inputs[] = {
      {"arrow key", [](TCustomEdit&) { tt::KeyPress(VK_RIGHT); }},
      {"typing", [](TCustomEdit&) { tt::TypeText("x"); }},
      {"click",
       [](TCustomEdit& e) {
         const TPoint p = tt::ScreenPoint(e, 5, 5);
         tt::Click(p.X, p.Y);
       }},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.Name);
    tt::AdvanceClock(600);  // in the "off" half
    ASSERT_FALSE(CaretOnScreen());
    input.Do(*edit);
    tt::ProcessMessages();
    EXPECT_TRUE(CaretOnScreen());
    // A full "on" period from the input, not from the blink before it.
    tt::AdvanceClock(529);
    EXPECT_TRUE(CaretOnScreen());
    tt::AdvanceClock(1);
    EXPECT_FALSE(CaretOnScreen());
    tt::AdvanceClock(530);
    EXPECT_TRUE(CaretOnScreen());
  }
}

TEST_F(EditCaret, NoBlinkWithoutTheFocus) {
  tt::AdvanceClock(600);
  other->SetFocus();
  tt::ProcessMessages();
  EXPECT_FALSE(edit->Focused());
  EXPECT_FALSE(TimerRunning());
  EXPECT_TRUE(edit->CaretShown());
  // The other edit blinks; this one draws no caret at any time.
  for (int i = 0; i < 4; ++i) {
    tt::AdvanceClock(530);
    EXPECT_FALSE(CaretOnScreen());
  }
  // Focus back (entering selects all; the caret shows once the selection is gone): solid at
  // once, blinking again.
  edit->SetFocus();
  edit->SetSelStart(1);
  tt::ProcessMessages();
  EXPECT_TRUE(CaretOnScreen());
  tt::AdvanceClock(530);
  EXPECT_FALSE(CaretOnScreen());
}

TEST_F(EditCaret, TimerStopsWhenTheFocusLeavesOrTheEditIsFreed) {
  const HWND otherHandle = other->Handle();
  EXPECT_FALSE(KillTimer(otherHandle, TCustomEdit::kCaretBlinkTimer));  // never focused
  other->SetFocus();
  EXPECT_FALSE(TimerRunning());  // the focus left the edit
  edit->SetFocus();
  EXPECT_FALSE(KillTimer(otherHandle, TCustomEdit::kCaretBlinkTimer));
  // Freed while focused: its timer goes with its window.
  const HWND editHandle = edit->Handle();
  delete edit;
  edit = nullptr;
  EXPECT_FALSE(KillTimer(editHandle, TCustomEdit::kCaretBlinkTimer));
  tt::AdvanceClock(5000);  // nothing left to fire into (the sanitizers watch this)
}

}  // namespace

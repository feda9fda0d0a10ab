// Undo in the one-line edit: the last editing action as a whole (a run of typing, one deletion, a
// cut, a paste), a second undo redoes it, and the caret and view stay at the change.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// An edit that can refuse EM_UNDO, as a descendant may.
class TUndoEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  bool RefuseUndo = false;
  int Changes = 0;

  void Dispatch(TMessage& m) override {
    if (m.Msg == EM_UNDO && RefuseUndo) return;
    TCustomEdit::Dispatch(m);
  }

 protected:
  void Change() override {
    ++Changes;
    TCustomEdit::Change();
  }
};

struct EditFixture {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TUndoEdit* edit = new TUndoEdit(form);

  explicit EditFixture(const std::string& text = "Type here", int width = 150) {
    form->SetBounds(100, 100, 320, 209);
    edit->SetParent(form);
    edit->SetBounds(10, 10, width, 21);
    edit->SetText(text);
    form->Show();
    edit->SetFocus();
    tt::ProcessMessages();
  }
};

void Keys(std::uint16_t key, int times, TShiftState shift = {}) {
  for (int i = 0; i < times; ++i) tt::KeyPress(key, shift);
}

struct UndoCase {
  const char* Name;
  std::function<void()> Edit;  // runs on "Type here", focused, everything selected
  const char* Edited;
  const char* Undone;
  int UndoneCaret;
  int RedoneCaret;
};

void PrintTo(const UndoCase& c, std::ostream* os) {
  *os << c.Name;
}

const UndoCase kUndoCases[] = {
    {"TypingRun",
     [] {
       tt::KeyPress(VK_END);
       tt::TypeText("abc");
     },
     "Type hereabc", "Type here", 9, 12},
    {"TypingOverASelection", [] { tt::TypeText("xy"); }, "xy", "Type here", 9, 2},
    {"CaretMoveEndsTheRun",
     [] {
       tt::KeyPress(VK_END);
       tt::TypeText("ab");
       tt::KeyPress(VK_LEFT);
       tt::TypeText("c");
     },
     "Type hereacb", "Type hereab", 10, 11},
    {"OneBackspace",
     [] {
       tt::KeyPress(VK_END);
       Keys(VK_BACK, 2);
     },
     "Type he", "Type her", 8, 7},
    {"DeleteOfASelection",
     [] {
       tt::KeyPress(VK_HOME);
       Keys(VK_RIGHT, 4, {ssShift});
       tt::KeyPress(VK_DELETE);
     },
     " here", "Type here", 4, 0},
    {"Cut",
     [] {
       tt::KeyPress(VK_END);
       Keys(VK_LEFT, 4, {ssShift});
       tt::KeyPress('X', {ssCtrl});
     },
     "Type ", "Type here", 9, 5},
    {"Paste",
     [] {
       SetClipboardText("12");
       tt::KeyPress(VK_HOME);
       tt::KeyPress('V', {ssCtrl});
     },
     "12Type here", "Type here", 0, 2},
    {"PasteAfterTyping",
     [] {
       SetClipboardText("12");
       tt::KeyPress(VK_END);
       tt::TypeText("ab");
       tt::KeyPress('V', {ssCtrl});
     },
     "Type hereab12", "Type hereab", 11, 13},
};

class EditUndo : public ::testing::TestWithParam<UndoCase> {};

// Guards against undo steps that split an action (typing undone a character at a time), merge
// two actions, lose the redo, or put the caret elsewhere than at the change.
TEST_P(EditUndo, UndoesTheLastActionWholeAndASecondUndoRedoesIt) {
  const UndoCase& c = GetParam();
  EditFixture f;
  c.Edit();
  ASSERT_EQ(f.edit->Text(), c.Edited);
  f.edit->Changes = 0;
  tt::KeyPress('Z', {ssCtrl});
  EXPECT_EQ(f.edit->Text(), c.Undone);
  EXPECT_EQ(f.edit->SelStart(), c.UndoneCaret);
  EXPECT_EQ(f.edit->SelLength(), 0);
  EXPECT_EQ(f.edit->Changes, 1);
  tt::KeyPress('Z', {ssCtrl});
  EXPECT_EQ(f.edit->Text(), c.Edited);
  EXPECT_EQ(f.edit->SelStart(), c.RedoneCaret);
  EXPECT_EQ(f.edit->SelLength(), 0);
  EXPECT_EQ(f.edit->Changes, 2);
}

INSTANTIATE_TEST_SUITE_P(Actions, EditUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& test) { return std::string(test.param.Name); });

// Guards against an undo that sends the caret and the view back to the start of a long text.
TEST(EditUndoView, KeepsTheCaretAtTheChangeAndScrollsOnlyToShowIt) {
  EditFixture f(std::string(60, 'm'), 80);
  const TRect r = f.edit->FormattingRect();
  tt::KeyPress(VK_END);
  tt::TypeText("abc");
  tt::KeyPress(VK_HOME);
  ASSERT_LT(f.edit->CaretX(), r.Left + 5);
  tt::KeyPress('Z', {ssCtrl});
  EXPECT_EQ(f.edit->Text(), std::string(60, 'm'));
  EXPECT_EQ(f.edit->SelStart(), 60);
  // The end of the text shows at the right edge: scrolled just far enough, not to the start.
  EXPECT_GT(f.edit->CaretX(), r.Left + r.Width() / 2);
  EXPECT_LT(f.edit->CaretX(), r.Right);
}

// Guards against undo that bypasses the message (a descendant could not refuse it) or that
// survives a new text written by the program.
TEST(EditUndoMessage, ADescendantCanRefuseItAndANewTextForgetsIt) {
  EditFixture f;
  tt::KeyPress(VK_END);
  tt::TypeText("a");
  f.edit->RefuseUndo = true;
  tt::KeyPress('Z', {ssCtrl});
  f.edit->Undo();
  EXPECT_EQ(f.edit->Text(), "Type herea");
  f.edit->RefuseUndo = false;
  f.edit->Undo();
  EXPECT_EQ(f.edit->Text(), "Type here");
  f.edit->SetText("new");
  EXPECT_FALSE(f.edit->CanUndo());
  tt::KeyPress('Z', {ssCtrl});
  EXPECT_EQ(f.edit->Text(), "new");
}

}  // namespace

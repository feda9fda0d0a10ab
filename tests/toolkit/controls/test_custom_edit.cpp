// The one-line edit's text: change notification, one record for Caption, Text and GetText,
// malformed UTF-8, AutoSelect on keyboard entry, and the clipboard keys as refusable requests.

#include <gtest/gtest.h>

#include <string>

#include "WindowFixtures.h"
#include "tk/controls/CustomEdit.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using MessageSemantics = tt::MessageFixture;
using ToolkitRobustness = tt::RobustnessFixture;

// Guards against a text write that notifies twice, or notifies for an equal text.
TEST_F(MessageSemantics, ChangeRunsOncePerTextChangeAndNeverForEqualText) {
  edit->Changes = 0;
  edit->SetText("abc");
  EXPECT_EQ(edit->Changes, 1);
  edit->SetText("abc");
  EXPECT_EQ(edit->Changes, 1);
  edit->SetFocus();
  edit->SetSelStart(3);
  tt::TypeText("d");
  EXPECT_EQ(edit->Text(), "abcd");
  EXPECT_EQ(edit->Changes, 2);
  tt::KeyPress(VK_BACK);
  EXPECT_EQ(edit->Changes, 3);
  // A key that moves the caret changes nothing.
  tt::KeyPress(VK_LEFT);
  EXPECT_EQ(edit->Changes, 3);
}

// Guards against AutoSelect selecting on a click or not selecting on keyboard entry.
TEST_F(MessageSemantics, AutoSelectOnKeyboardEntryOnlyAndClickPlacesTheCaret) {
  edit->SetText("hello");
  second->SetText("world");
  edit->SetFocus();
  tt::KeyPress(VK_TAB);
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(second->SelStart(), 0);
  EXPECT_EQ(second->SelLength(), 5);

  const TPoint p = tt::ScreenPoint(*edit, 2, 5);
  tt::Click(p.X, p.Y);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(edit->SelStart(), 0);
}

// Guards against an edit whose Caption, Text and GetText are different records of its text.
TEST_F(MessageSemantics, CaptionTextAndGetTextOfAnEditAgree) {
  edit->SetFocus();
  tt::TypeText("typed");
  EXPECT_EQ(edit->GetText(), "typed");
  EXPECT_EQ(edit->Text(), "typed");
  EXPECT_EQ(edit->Caption(), "typed");
  edit->SetCaption("caption");
  EXPECT_EQ(edit->GetText(), "caption");
  EXPECT_EQ(edit->Text(), "caption");
}

// Guards against clipboard requests that bypass the control's own handling.
TEST_F(MessageSemantics, ClipboardKeysArriveAsMessagesThatADescendantCanRefuse) {
  SetClipboardText("xyz");
  edit->SetText("ab");
  edit->SetFocus();
  edit->SelectAll();
  tt::KeyPress('C', {ssCtrl});
  EXPECT_EQ(ClipboardText(), "ab");
  edit->RefusePaste = true;
  edit->Changes = 0;
  tt::KeyPress('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_EQ(edit->Changes, 0);
  edit->RefusePaste = false;
  tt::KeyPress('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");  // the clipboard held "ab" and replaced the selection
  tt::KeyPress('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");  // nothing selected after the paste: cut does nothing
  edit->SelectAll();
  tt::KeyPress('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(ClipboardText(), "ab");
  tt::KeyPress('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");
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

}  // namespace

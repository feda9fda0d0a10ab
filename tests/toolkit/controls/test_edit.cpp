// TEdit: PasswordChar (drawn and measured as the mask, kept from the clipboard), CharCase on
// typing, pasting, setting and switching, HideSelection, MaxLength, and its published defaults
// through a form round trip.

#include <gtest/gtest.h>

#include <cstdint>

#include "StockControlSupport.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"
#include "tk/window/Clipboard.h"

namespace {

using namespace tk;
using namespace stocktest;
namespace tt = tk::testing;

struct EditFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TEdit* edit = new TEdit(form);
  TEdit* other = new TEdit(form);
  int changes = 0;

  EditFixture() {
    form->SetBounds(100, 100, 400, 300);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 21);
    other->SetParent(form);
    other->SetBounds(10, 40, 150, 21);
    edit->SetOnChange([this](TObject*) { ++changes; });
    form->Show();
    tt::ProcessMessages();
  }
};

TEST_F(EditFixture, PasswordCharMasksWhatIsShownNotWhatIsKept) {
  edit->SetText("pass word");
  edit->SetPasswordChar(U'*');
  edit->SelectAll();
  EXPECT_EQ(edit->Text(), "pass word");
  edit->SetSelStart(4);
  const int origin = edit->CaretX() - edit->Font().TextWidth("****");
  edit->SetSelStart(9);
  EXPECT_EQ(edit->CaretX() - origin, edit->Font().TextWidth("*********"));
  // Copy and cut leave the clipboard alone and the text as it is.
  SetClipboardText("before");
  edit->SelectAll();
  edit->CopyToClipboard();
  edit->CutToClipboard();
  EXPECT_EQ(ClipboardText(), "before");
  EXPECT_EQ(edit->Text(), "pass word");
  EXPECT_FALSE(edit->CanCut());
  // Without the mask, copying works again.
  edit->SetPasswordChar(0);
  edit->SelectAll();
  edit->CopyToClipboard();
  EXPECT_EQ(ClipboardText(), "pass word");
}

TEST_F(EditFixture, CharCaseAppliesToEveryWayInAndToTheTextWhenSwitched) {
  edit->SetText("Mixed Case");
  changes = 0;
  edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(edit->Text(), "MIXED CASE");
  EXPECT_EQ(changes, 1);
  edit->SetSelStart(10);
  tt::TypeText("ab");
  EXPECT_EQ(edit->Text(), "MIXED CASEAB");
  SetClipboardText("xy");
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), "MIXED CASEABXY");
  edit->SetCharCase(ecLowerCase);
  EXPECT_EQ(edit->Text(), "mixed caseabxy");
  edit->SetText("ÄBC");  // letters beyond ASCII are kept as they are
  EXPECT_EQ(edit->Text(), "Äbc");
  changes = 0;
  edit->SetCharCase(ecNormal);
  EXPECT_EQ(changes, 0);
}

TEST_F(EditFixture, HideSelectionOffKeepsTheSelectionVisibleUnfocused) {
  edit->SetText("selected");
  edit->SelectAll();
  other->SetFocus();
  tt::ProcessMessages();
  const TColor highlight = ColorToRGB(clHighlight);
  auto highlighted = [&] {
    int n = 0;
    for (int x = 0; x < 60; ++x) n += tt::PixelAt(*edit, x, 8) == highlight;
    return n;
  };
  EXPECT_EQ(highlighted(), 0);
  edit->SetHideSelection(false);
  tt::ProcessMessages();
  EXPECT_GT(highlighted(), 20);
}

TEST_F(EditFixture, MaxLengthLimitsTyping) {
  edit->SetMaxLength(3);
  tt::TypeText("abcdef");
  EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(EditFixture, DisabledTextIsGrayOnTheEditsColour) {
  other->SetText("MMMM");
  tt::ProcessMessages();
  // The glyphs' pixels (not the white background), and those darker than the gray text colour
  // (128, 128, 128) can be, which only black text makes.
  auto ink = [this](int& inked, int& dark) {
    inked = dark = 0;
    for (int y = 2; y < 19; ++y)
      for (int x = 2; x < 40; ++x) {
        const auto c = static_cast<std::uint32_t>(tt::PixelAt(*other, x, y));
        if (c == static_cast<std::uint32_t>(kWindow)) continue;
        ++inked;
        if ((c & 0xFF) < 0x70 && ((c >> 8) & 0xFF) < 0x70 && ((c >> 16) & 0xFF) < 0x70) ++dark;
      }
  };
  int inked = 0, dark = 0;
  ink(inked, dark);
  EXPECT_GT(dark, 20);
  other->SetEnabled(false);
  tt::ProcessMessages();
  ink(inked, dark);
  EXPECT_GT(inked, 40);
  EXPECT_EQ(dark, 0);
  EXPECT_EQ(tt::PixelAt(*other, 60, 10), kWindow);
}

TEST(EditForm, DefaultsAndValuesThroughARoundTrip) {
  tt::HeadlessApp app;
  TForm form(nullptr);
  form.SetName("Form1");
  auto* edit = new TEdit(&form);
  edit->SetName("Edit1");
  edit->SetParent(&form);
  // Only the bounds, as the classic edit: its I-beam is its default, not stored.
  EXPECT_EQ(edit->Cursor(), crIBeam);
  EXPECT_EQ(StoredNames(form), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  edit->SetText("Value");
  edit->SetMaxLength(12);
  edit->SetPasswordChar(U'•');
  edit->SetCharCase(ecUpperCase);
  edit->SetHideSelection(false);
  edit->SetReadOnly(true);
  TForm* copy = RoundTrip(form);
  auto* read = dynamic_cast<TEdit*>(copy->FindComponent("Edit1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text(), "VALUE");
  EXPECT_EQ(read->MaxLength(), 12);
  EXPECT_EQ(read->PasswordChar(), U'•');
  EXPECT_EQ(read->CharCase(), ecUpperCase);
  EXPECT_FALSE(read->HideSelection());
  EXPECT_TRUE(read->ReadOnly());
}

}  // namespace

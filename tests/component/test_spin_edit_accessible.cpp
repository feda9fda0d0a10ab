// What TKeloSpinEdit tells assistive technology: a spin button whose value interface reads
// without writing and writes as program code does, its arrows and drop button as children, and
// editable only where typing goes in.

#include <gtest/gtest.h>

#include "SpinEditFixture.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/UpDown.h"

namespace {

using kelo::testing::SpinEditFixture;

TEST_F(SpinEditFixture, AccessibleValueIsTheValueInItsRange) {
  Setup(-5, 100, 2, 0, "mm");
  edit->SetValue(12.5);
  changes = 0;
  tk::TAccessibleRange range;
  ASSERT_TRUE(edit->AccessibleRange(range));
  EXPECT_EQ(edit->Text(), "12.50 mm");
  EXPECT_EQ(range.Value, 12.5);
  EXPECT_EQ(range.Min, -5);
  EXPECT_EQ(range.Max, 100);
  EXPECT_EQ(range.Step, 1);
  EXPECT_EQ(changes, 0) << "reading writes nothing";
}

TEST_F(SpinEditFixture, AccessibleValueWritesAsProgramCode) {
  Setup(0, 100);
  changes = 0;
  EXPECT_TRUE(edit->SetAccessibleValue(42.5));
  EXPECT_EQ(edit->Text(), "42.50");
  EXPECT_EQ(changes, 2) << "as SetValue: the text change, then the write";
  changes = 0;
  EXPECT_TRUE(edit->SetAccessibleValue(1000));
  EXPECT_EQ(edit->Text(), "100.00");
  EXPECT_EQ(changes, 2);
  changes = 0;
  EXPECT_TRUE(edit->SetAccessibleValue(150));
  EXPECT_EQ(changes, 1) << "at the bound already: only the write";
}

TEST_F(SpinEditFixture, AccessibleChildrenAreTheArrowsAndTheDropButton) {
  std::vector<tk::TAccessibleNode> children;
  edit->AccessibleChildren(children);
  EXPECT_EQ(children, (std::vector<tk::TAccessibleNode>{
                          {edit->UpDown(), 0}, {edit->UpDown(), 1}, {edit->DropButton()}}));
  EXPECT_EQ(edit->AccessibleRole(), tk::TAccessibleRole::SpinButton);
  EXPECT_EQ(edit->Gauge()->AccessibleRole(), tk::TAccessibleRole::None);
  EXPECT_EQ(edit->ButtonPanel()->AccessibleRole(), tk::TAccessibleRole::Panel);
  EXPECT_EQ(edit->DropButton()->AccessibleLabel(), "Slider");
  EXPECT_EQ(edit->Popup()->AccessibleRole(), tk::TAccessibleRole::Window);
}

// Assistive technology cannot hold the pointer down: its press opens the popup, the next closes it.
TEST_F(SpinEditFixture, DropButtonActionOpensAndClosesThePopup) {
  Setup(0, 100);
  tk::TSpeedButton* drop = edit->DropButton();
  ASSERT_EQ(drop->AccessibleActionCount(), 1);
  EXPECT_TRUE(drop->DoAccessibleAction(0));
  EXPECT_TRUE(edit->Popup()->Visible());
  tk::TAccessibleStates s;
  drop->AccessibleStates(s);
  EXPECT_TRUE(s.Checked) << "held down while the popup is open";
  EXPECT_TRUE(edit->Focused());
  EXPECT_TRUE(drop->DoAccessibleAction(0));
  EXPECT_FALSE(edit->Popup()->Visible());
  s = {};
  drop->AccessibleStates(s);
  EXPECT_FALSE(s.Checked);
  edit->SetEnabled(false);
  EXPECT_FALSE(drop->DoAccessibleAction(0));
  EXPECT_FALSE(edit->Popup()->Visible());
}

// EditorEnabled gates only cut and paste; ReadOnly gates typing, and with it the inserts.
TEST_F(SpinEditFixture, EditableUnlessReadOnly) {
  edit->SetFocus();
  for (const bool readOnly : {false, true}) {
    edit->SetReadOnly(readOnly);
    edit->SetText("1.00");
    tk::TAccessibleStates s;
    edit->AccessibleStates(s);
    EXPECT_EQ(s.Editable, !readOnly);
    EXPECT_EQ(edit->AccessibleInsertText(0, "2"), !readOnly);
    EXPECT_EQ(edit->Text(), readOnly ? "1.00" : "21.00");
  }
}

}  // namespace

// TComboBox on the headless screen: both styles, the field and its drop-down button in each
// state, the drop-down list as a popup (opened by the pointer or Alt+Down, closed by a choice, a
// click outside or Escape), and the keys and wheel that change the selection while it is closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tk/controls/ComboBox.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

// Each test gets a fresh headless app and a 400×300 form holding two combos. The form is created
// first because both combos use it as their owner. The combos are never freed by hand, except in
// the last test. `other` sits at top 200, so the form point (300, 250) that the tests click to
// close the list lies away from both combos.
struct ComboFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TComboBox* other = new TComboBox(form);
  TComboBox* combo = new TComboBox(form);
  // These counters are bumped by the handlers set in the constructor. The tests compare them with
  // how many times each event should have fired.
  int changes = 0;
  int selects = 0;
  int closeUps = 0;

  ComboFixture() {
    form->SetBounds(100, 100, 400, 300);
    other->SetParent(form);
    other->SetTop(200);
    combo->SetParent(form);
    combo->SetLeft(20);
    combo->SetTop(20);
    // Ten items are more than the default DropDownCount of 8, so the open list needs a scroll bar.
    // By index: 0 mm, 1 cm, 2 m, 3 km, 4 in, 5 ft, 6 yd, 7 mi, 8 nmi, 9 ly.
    combo->Items().SetStrings({"mm", "cm", "m", "km", "in", "ft", "yd", "mi", "nmi", "ly"});
    combo->SetOnChange([this](TObject*) { ++changes; });
    combo->SetOnSelect([this](TObject*) { ++selects; });
    combo->SetOnCloseUp([this](TObject*) { ++closeUps; });
    form->Show();
    // Showing the form and draining the queue paints everything before any test reads pixels.
    tt::ProcessMessages();
  }

  TColor Pixel(int x, int y) const { return tt::PixelAt(*combo, x, y); }
  // The press and the release go in without draining the queue in between, so a test drains it
  // itself when it needs painting or deferred work.
  void ClickScreen(TPoint p) {
    tt::MouseDown(p.X, p.Y);
    tt::MouseUp(p.X, p.Y);
  }
  void ClickButton() {
    const TRect b = combo->ButtonRect();
    // ButtonRect is in combo client coordinates. Offsetting 8 pixels from its corner lands inside
    // the 16-pixel-wide button.
    ClickScreen(tt::ScreenPoint(*combo, b.Left + 8, b.Top + 8));
  }
  // The screen point inside row `i` of the open list.
  TPoint ListRow(int i) const {
    TWinControl* w = combo->DropDownWindow();
    // Row height is the list window's height less its 1-pixel frame at top and bottom, divided by
    // the visible rows (min(10, 8) = 8 here). For a window 106 high, h = 13 and row 2's middle is
    // at y = 1 + 26 + 6 = 33.
    const int h = (w->Height() - 2) / std::min(combo->Count(), combo->DropDownCount());
    // x = 10 keeps the point in the rows, well left of the scroll bar.
    return tt::ScreenPoint(*w, 10, 1 + i * h + h / 2);
  }
};

TEST_F(ComboFixture, DefaultsAndTheDefaultFormEntry) {
  EXPECT_EQ(combo->Width(), 145);
  EXPECT_EQ(combo->Style(), csDropDown);
  EXPECT_EQ(combo->DropDownCount(), 8);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_NE(combo->Edit(), nullptr);
  TComboBox* fresh = new TComboBox(form);
  fresh->SetName("ComboBox1");
  fresh->SetParent(form);
  const std::string text = WriteTextForm(DescribeComponent(*form));
  const std::size_t at = text.find("object ComboBox1: TComboBox");
  ASSERT_NE(at, std::string::npos) << text;
  // The entry runs from its header to the first "end" after it. This works because the fresh combo
  // has no nested objects.
  const std::string entry = text.substr(at, text.find("end", at) - at);
  // At their defaults, none of these properties may be written to the form text.
  for (const char* absent : {"Style", "DropDownCount", "ItemIndex", "Items", "Sorted", "Text"})
    EXPECT_EQ(entry.find(absent), std::string::npos) << absent << " in " << entry;
  // The edit is part of the combo, not a component of the form.
  EXPECT_EQ(text.find("TComboEdit"), std::string::npos);
}

TEST_F(ComboFixture, ItemsIndexAndStyleSurviveAFormRoundTrip) {
  combo->SetName("Units");
  combo->SetStyle(csDropDownList);
  combo->SetItemIndex(3);
  combo->SetDropDownCount(4);
  const std::string text = WriteTextForm(DescribeComponent(*form));
  TForm* copy = new TForm(Application);
  // The text is read back into a second form through the application's class registry, so the
  // combo is rebuilt from its written properties alone.
  ReadComponent(ReadTextForm(text), *copy, Application->Classes());
  auto* read = dynamic_cast<TComboBox*>(copy->FindComponent("Units"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Style(), csDropDownList);
  EXPECT_EQ(read->Count(), 10);
  EXPECT_EQ(read->ItemIndex(), 3);
  EXPECT_EQ(read->Text(), "km");
  EXPECT_EQ(read->DropDownCount(), 4);
  // The list style has no edit, so the copy must not create one.
  EXPECT_EQ(read->Edit(), nullptr);
}

// Classic files write ItemIndex before the Items.Strings it indexes.
TEST_F(ComboFixture, IndexStoredBeforeTheItemsIsApplied) {
  TForm* copy = new TForm(Application);
  // ItemIndex = 2 arrives while the list is still empty. It has to be held until Items.Strings is
  // read, and then selects the third string, "in".
  ReadComponent(ReadTextForm("object F: TForm\n  object Units: TComboBox\n"
                             "    Style = csDropDownList\n    ItemIndex = 2\n"
                             "    Items.Strings = (\n      'mm'\n      'cm'\n      'in')\n"
                             "  end\nend\n"),
                *copy, Application->Classes());
  auto* read = dynamic_cast<TComboBox*>(copy->FindComponent("Units"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ItemIndex(), 2);
  EXPECT_EQ(read->Text(), "in");
}

TEST_F(ComboFixture, ListStyleFieldLooksClassicInEachState) {
  combo->SetStyle(csDropDownList);
  combo->SetItemIndex(0);
  tt::ProcessMessages();
  // The button is raised: a light top-left corner and a dark bottom-right corner.
  const TRect b = combo->ButtonRect();
  EXPECT_EQ(b.Width(), 16);
  EXPECT_EQ(Pixel(b.Left, b.Top), ColorToRGB(cl3DLight));
  EXPECT_EQ(Pixel(b.Right - 1, b.Bottom - 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(5, 2), ColorToRGB(clWindow));
  // Focused: the field is highlighted, with dots on its edge.
  combo->SetFocus();
  tt::ProcessMessages();
  // Four pixels left of the button is still inside the field, which is filled with the highlight
  // once focused.
  EXPECT_EQ(Pixel(b.Left - 4, 4), ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel(0, 0), ColorToRGB(clWindow));  // the field starts one pixel in
  // Along row 1 the colours alternate pixel by pixel between highlight text and highlight; these
  // are the dots of the focus edge.
  EXPECT_EQ(Pixel(1, 1), ColorToRGB(clHighlightText));
  EXPECT_EQ(Pixel(2, 1), ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel(3, 1), ColorToRGB(clHighlightText));
  // Disabled: face-coloured field, gray text, an engraved arrow.
  combo->SetEnabled(false);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(b.Left - 4, 4), ColorToRGB(clBtnFace));
  bool gray = false, black = false;
  // Every client pixel is scanned. Gray text must appear somewhere, and button text colour
  // nowhere, since both the text and the arrow are drawn gray.
  for (int y = 0; y < combo->ClientHeight(); ++y)
    for (int x = 0; x < combo->ClientWidth(); ++x) {
      gray |= Pixel(x, y) == ColorToRGB(clGrayText);
      black |= Pixel(x, y) == ColorToRGB(clBtnText);
    }
  EXPECT_TRUE(gray);
  EXPECT_FALSE(black);
}

TEST_F(ComboFixture, ButtonOpensTheListBelowAndAClickChooses) {
  combo->SetStyle(csDropDownList);
  int dropDowns = 0;
  combo->SetOnDropDown([&](TObject*) { ++dropDowns; });
  const TRect b = combo->ButtonRect();
  const TPoint at = tt::ScreenPoint(*combo, b.Left + 8, b.Top + 8);
  // The list opens on the press alone, before any release.
  tt::MouseDown(at.X, at.Y);
  tt::ProcessMessages();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(dropDowns, 1);
  // Pressed while open: the flat button.
  EXPECT_EQ(Pixel(b.Left, b.Top), ColorToRGB(clBtnShadow));
  tt::MouseUp(at.X, at.Y);
  TWinControl* list = combo->DropDownWindow();
  // The combo's Left and Top are in form client coordinates. Its bottom-left corner is converted
  // to the screen, where the list window lives.
  const TPoint comboScreen = form->ClientToScreen({combo->Left(), combo->Top() + combo->Height()});
  EXPECT_EQ(list->Left(), comboScreen.X);
  EXPECT_EQ(list->Top(), comboScreen.Y);
  EXPECT_EQ(list->Width(), combo->Width());
  // Opened: a one-pixel frame, eight rows and a scroll bar for the ten items.
  tt::ProcessMessages();
  EXPECT_EQ(tt::PixelAt(*list, 0, 0), ColorToRGB(clWindowFrame));
  // Width−17 is the leftmost column of the 16-wide scroll bar, just inside the right frame pixel.
  // It shows the raised light edge.
  EXPECT_EQ(tt::PixelAt(*list, list->Width() - 17, 1), ColorToRGB(cl3DLight));
  tt::MouseMove(ListRow(2).X, ListRow(2).Y);
  tt::ProcessMessages();
  const TPoint row2 = list->ScreenToClient(ListRow(2));
  // Width−20 lies in the row area just left of the scroll bar, so it shows the hover highlight on
  // row 2.
  EXPECT_EQ(tt::PixelAt(*list, list->Width() - 20, row2.Y), ColorToRGB(clHighlight));
  ClickScreen(ListRow(2));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "m");
  // One choice fires exactly one change, one select and one close-up.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(closeUps, 1);
}

TEST_F(ComboFixture, ClickOutsideOrEscapeClosesUnchanged) {
  combo->SetItemIndex(1);
  ClickButton();
  ASSERT_TRUE(combo->DroppedDown());
  ClickScreen(tt::ScreenPoint(*form, 300, 250));
  EXPECT_FALSE(combo->DroppedDown());
  ClickButton();
  ASSERT_TRUE(combo->DroppedDown());
  // Down moves only the list's highlight. Escape throws it away, so ItemIndex stays 1 and no
  // change fires.
  tt::KeyPress(VK_DOWN);
  tt::KeyPress(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  // A press on the button while open closes it, as the press lands outside the list.
  ClickButton();
  // The first click opens the list and the second closes it.
  ClickButton();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 0);
  // There are three close-ups: the outside click, Escape and the second button click. None of them
  // changed the selection.
  EXPECT_EQ(closeUps, 3);
}

TEST_F(ComboFixture, AltDownOpensAndTheKeysChooseInTheList) {
  combo->SetStyle(csDropDownList);
  combo->SetFocus();
  tt::KeyPress(VK_DOWN, ssAlt);
  ASSERT_TRUE(combo->DroppedDown());
  // Starting from no selection, the first Down highlights row 0, so nine Downs reach index 8. That
  // is past the eight visible rows 0–7.
  for (int i = 0; i < 9; ++i) tt::KeyPress(VK_DOWN);  // past the eight rows: the list scrolls
  tt::KeyPress(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 8);
  EXPECT_EQ(changes, 1);
}

// One closed-list key case: a trace name, the starting index, the key, and the expected index.
struct KeyCase {
  const char* Name;
  int From;
  std::uint16_t Key;
  int To;
};

TEST_F(ComboFixture, ClosedKeysAndWheelChangeTheSelection) {
  combo->SetStyle(csDropDownList);
  combo->SetFocus();
  // Page keys move by seven, one less than the eight visible rows: PgDn goes 0→7 and PgUp goes
  // 9→2. Up at index 0 stays put. Down from no selection picks the first item.
  const std::vector<KeyCase> cases{
      {"Down from none", -1, VK_DOWN, 0},
      {"Down", 2, VK_DOWN, 3},
      {"Up", 2, VK_UP, 1},
      {"Up at the top", 0, VK_UP, 0},
      {"Home", 5, VK_HOME, 0},
      {"End", 1, VK_END, 9},
      {"PgDn", 0, VK_NEXT, 7},
      {"PgUp", 9, VK_PRIOR, 2},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    combo->SetItemIndex(c.From);
    // The counter is reset after SetItemIndex, so only the key's own change is counted.
    changes = 0;
    tt::KeyPress(c.Key);
    EXPECT_EQ(combo->ItemIndex(), c.To);
    EXPECT_EQ(changes, c.From == c.To ? 0 : 1);
    EXPECT_FALSE(combo->DroppedDown());
  }
  combo->SetItemIndex(4);
  // The wheel delta is in the high word of WPARAM. −120 is one notch toward the user; it is stored
  // as a 16-bit value and shifted up. It moves one item down, 4→5, and +120 moves back up.
  combo->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(-120)) << 16, 0);
  EXPECT_EQ(combo->ItemIndex(), 5);
  combo->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
  EXPECT_EQ(combo->ItemIndex(), 4);
  // The search starts after the current item. From 4 ("in") it passes 5 ft and 6 yd and stops at 7
  // mi, skipping the earlier "mm" and "m".
  tt::TypeText("m");  // the next item starting with m after "in"
  EXPECT_EQ(combo->ItemIndex(), 7);
  EXPECT_EQ(combo->Text(), "mi");
}

TEST_F(ComboFixture, DropDownStyleEditsAndPicks) {
  TCustomEdit* edit = combo->Edit();
  ASSERT_NE(edit, nullptr);
  combo->SetFocus();
  EXPECT_TRUE(edit->Focused());
  tt::TypeText("cm");
  EXPECT_EQ(combo->Text(), "cm");
  EXPECT_EQ(combo->ItemIndex(), 1);  // the typed text names an item
  // Two changes, one per typed character. Only the full text "cm" matches item 1.
  EXPECT_EQ(changes, 2);
  tt::KeyPress(VK_DOWN);  // the edit hands the arrows to the combo
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(edit->Text(), "m");
  tt::KeyPress(VK_DOWN, ssAlt);
  EXPECT_TRUE(combo->DroppedDown());
  tt::KeyPress(VK_ESCAPE);
  combo->SetText("furlong");
  // Text that names no item clears the selection to −1 but stays in the edit.
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(edit->Text(), "furlong");
}

TEST_F(ComboFixture, FreeingTheComboWhileOpenLeavesNoPopup) {
  ClickButton();
  ASSERT_TRUE(combo->DroppedDown());
  delete combo;
  // The fixture pointer is cleared so nothing below uses the freed combo.
  combo = nullptr;
  tt::ProcessMessages();
  ClickScreen(tt::ScreenPoint(*form, 300, 250));
  // The test passes by reaching this point, after the queue drained and a click outside was
  // handled with the combo gone.
  SUCCEED();
}

}  // namespace

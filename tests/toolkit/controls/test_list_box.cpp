// TListBox on the headless screen: its items and selection, the classic look of its rows,
// focus and disabled state, the scroll bar that appears when the items overflow, owner drawing,
// and its keyboard and pointer behaviour through the real input path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tk/controls/Form.h"
#include "tk/controls/ListBox.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;
using Lines = std::vector<std::string>;

// Each test gets a fresh headless app and a form with two list boxes. `other` sits at top 150
// below `list`, and the tests drive only `list`.
struct ListBoxFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TListBox* other = new TListBox(form);
  TListBox* list = new TListBox(form);
  // Counts OnClick calls on `list`. Tests compare it, or reset it, to tell user-driven changes
  // from changes made in code.
  int clicks = 0;

  // Bounds and parents are set before Show, and ProcessMessages runs last, so the first paint is
  // done before any test reads a pixel. Ten items overflow the default height, so the scroll bar
  // is present from the start.
  ListBoxFixture() {
    form->SetBounds(100, 100, 400, 300);
    other->SetParent(form);
    other->SetTop(150);
    list->SetParent(form);
    list->SetLeft(20);
    list->SetTop(20);
    list->SetOnClick([this](TObject*) { ++clicks; });
    list->Items().SetStrings(
        {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa"});
    form->Show();
    tt::ProcessMessages();
  }

  // Client pixel; the client area starts inside the 2-pixel sunken edge.
  TColor Pixel(int x, int y) const { return tt::PixelAt(*list, x, y); }
  // Sends the press and the release through the input path at the same screen point, with the same
  // shift state for both.
  void ClickAt(int x, int y, TShiftState shift = {}) {
    const TPoint p = tt::ScreenPoint(*list, x, y);
    tt::MouseDown(p.X, p.Y, mbLeft, shift);
    tt::MouseUp(p.X, p.Y, mbLeft, shift);
  }
  // One pixel below the row's top, so the point falls inside row `index` and not on its border
  // with the row above. For example, if ItemRect(2).Top is 26, RowY(2) is 27.
  int RowY(int index) const { return list->ItemRect(index).Top + 1; }
  // Collects every index whose Selected is true, in ascending order, so tests can compare the
  // result with a literal vector.
  std::vector<int> SelectedIndexes() const {
    std::vector<int> out;
    for (int i = 0; i < list->Count(); ++i)
      if (list->Selected(i)) out.push_back(i);
    return out;
  }
};

TEST_F(ListBoxFixture, DefaultsAndTheDefaultFormEntry) {
  EXPECT_EQ(list->Width(), 121);
  EXPECT_EQ(list->Height(), 97);
  // 121 wide outside minus a 2-pixel edge on each side gives 117.
  EXPECT_EQ(list->ClientWidth(), 117);  // inside the sunken edge
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->Color(), clWindow);
  EXPECT_TRUE(list->TabStop());
  EXPECT_TRUE(list->ExtendedSelect());
  // A fresh, named list box with no items is written as form text. Its entry runs from its object
  // header up to the next "end".
  TListBox* fresh = new TListBox(form);
  fresh->SetName("ListBox1");
  fresh->SetParent(form);
  const std::string text = WriteTextForm(DescribeComponent(*form));
  const std::size_t at = text.find("object ListBox1: TListBox");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string entry = text.substr(at, text.find("end", at) - at);
  // The classic list box writes its ItemHeight always, and none of its other defaults.
  EXPECT_NE(entry.find("ItemHeight = " + std::to_string(fresh->ItemHeight())), std::string::npos)
      << entry;
  // A plain substring search, so none of these property names may appear anywhere in the entry.
  for (const char* absent : {"Items", "MultiSelect", "Sorted", "Style", "ExtendedSelect", "Color"})
    EXPECT_EQ(entry.find(absent), std::string::npos) << absent << " in " << entry;
}

TEST_F(ListBoxFixture, ItemsAndSettingsSurviveAFormRoundTrip) {
  list->SetName("List");
  list->SetMultiSelect(true);
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(20);
  list->Items().SetStrings({"mm", "cm", "in"});
  const std::string text = WriteTextForm(DescribeComponent(*form));
  EXPECT_NE(text.find("Items.Strings = (\n      'mm'\n      'cm'\n      'in')"), std::string::npos)
      << text;
  // Reads into a second form through the application's class registry. dynamic_cast yields null if
  // "List" is not a TListBox.
  TForm* copy = new TForm(Application);
  ReadComponent(ReadTextForm(text), *copy, Application->Classes());
  auto* read = dynamic_cast<TListBox*>(copy->FindComponent("List"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Items().ToVector(), (Lines{"mm", "cm", "in"}));
  EXPECT_TRUE(read->MultiSelect());
  EXPECT_EQ(read->Style(), lbOwnerDrawFixed);
  EXPECT_EQ(read->ItemHeight(), 20);
}

TEST_F(ListBoxFixture, SortedListSortsItsItemsAndKeepsThemSorted) {
  // Turning Sorted on reorders the existing items. A later Add inserts in order instead of
  // appending, which puts "aardvark" at index 0.
  list->SetSorted(true);
  EXPECT_EQ(list->Items()[0], "alpha");
  EXPECT_EQ(list->Items()[1], "beta");
  EXPECT_EQ(list->Items()[2], "delta");
  list->Items().Add("aardvark");
  EXPECT_EQ(list->Items()[0], "aardvark");
}

TEST_F(ListBoxFixture, ItemIndexFollowsItemChanges) {
  list->SetItemIndex(9);
  // Selecting the last item scrolls it onto the last whole visible row. With 7 whole rows showing
  // and 10 items, TopIndex becomes 3.
  EXPECT_EQ(list->TopIndex(), list->Count() - (list->ClientHeight() / list->RowHeight()));
  // Deleting the selected item clears ItemIndex rather than moving it to a neighbour.
  list->Items().Delete(9);
  EXPECT_EQ(list->ItemIndex(), -1);
  // An index past the end is refused and leaves -1.
  list->SetItemIndex(42);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetItemIndex(2);
  EXPECT_TRUE(list->Selected(2));
  // SelCount is -1 while MultiSelect is off, even with an item selected.
  EXPECT_EQ(list->SelCount(), -1);
  EXPECT_THROW(list->Selected(10), EStringListError);
  list->Items().Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_FALSE(list->ScrollBarVisible());
  EXPECT_EQ(clicks, 0);  // changes made in code are not clicks
}

TEST_F(ListBoxFixture, SelectedRowIsHighlightedAndFocusedRowDotted) {
  list->SetItemIndex(1);
  tt::ProcessMessages();
  const int h = list->RowHeight();
  // Row 1 filled with clHighlight where there is no text (its right end, before the bar).
  EXPECT_EQ(Pixel((list->ClientWidth() - 16) - 3, h + h / 2), ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel((list->ClientWidth() - 16) - 3, h / 2), ColorToRGB(clWindow));
  // Some pixel in the first 38 columns of row 1 must be text drawn in clHighlightText.
  bool textOnHighlight = false;
  for (int x = 2; x < 40; ++x)
    textOnHighlight |= Pixel(x, h + h / 2) == ColorToRGB(clHighlightText);
  EXPECT_TRUE(textOnHighlight);
  // Not focused: no dots on the row's edge.
  EXPECT_EQ(Pixel(0, h), ColorToRGB(clHighlight));
  list->SetFocus();
  tt::ProcessMessages();
  // The focus rectangle is dotted, and the row-height parity decides which of columns 0 and 1
  // holds a dot. With h = 13, x = 0 stays clHighlight and x = 1 is clHighlightText.
  EXPECT_EQ(Pixel(0, h), (h % 2 == 0) ? ColorToRGB(clHighlightText) : ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel(1, h), (h % 2 == 1) ? ColorToRGB(clHighlightText) : ColorToRGB(clHighlight));
}

TEST_F(ListBoxFixture, DisabledListGraysItsTextAndShowsNoHighlight) {
  list->SetItemIndex(1);
  list->SetEnabled(false);
  tt::ProcessMessages();
  const int h = list->RowHeight();
  // Scans three rows by 60 columns. It must find grey text, no normal text, and no highlight, even
  // though item 1 is selected.
  bool gray = false, black = false, highlight = false;
  for (int y = 0; y < 3 * h; ++y)
    for (int x = 0; x < 60; ++x) {
      gray |= Pixel(x, y) == ColorToRGB(clGrayText);
      black |= Pixel(x, y) == ColorToRGB(clWindowText);
      highlight |= Pixel(x, y) == ColorToRGB(clHighlight);
    }
  EXPECT_TRUE(gray);
  EXPECT_FALSE(black);
  EXPECT_FALSE(highlight);
  // A click on a disabled list changes nothing.
  ClickAt(10, RowY(3));
  EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(ListBoxFixture, ScrollBarShowsWhenItemsOverflowAndScrollsTheRows) {
  ASSERT_TRUE(list->ScrollBarVisible());
  const TRect bar = list->ScrollBarRect();
  // The bar is 16 pixels wide at the client's right edge and runs the full client height.
  EXPECT_EQ(bar, (TRect{list->ClientWidth() - 16, 0, list->ClientWidth(), list->ClientHeight()}));
  tt::ProcessMessages();
  // Top-left bevel pixels of the up arrow at row 0 and of the down arrow 16 pixels above the
  // bottom. The bottom row is the dark shadow.
  EXPECT_EQ(Pixel(bar.Left, 0), ColorToRGB(cl3DLight));                // the up arrow's bevel
  EXPECT_EQ(Pixel(bar.Left, bar.Bottom - 16), ColorToRGB(cl3DLight));  // the down arrow's
  EXPECT_EQ(Pixel(bar.Left, bar.Bottom - 1), ColorToRGB(cl3DDkShadow));
  // The down arrow scrolls one row; the thumb follows.
  const TRect thumb = list->ScrollBarThumbRect();
  // The centre of the 16 by 16 down arrow.
  ClickAt(bar.Left + 8, bar.Bottom - 8);
  EXPECT_EQ(list->TopIndex(), 1);
  EXPECT_GT(list->ScrollBarThumbRect().Top, thumb.Top);
  // Dragging the thumb to the end shows the last page.
  const TPoint grab = tt::ScreenPoint(*list, bar.Left + 8, list->ScrollBarThumbRect().Top + 2);
  tt::MouseDown(grab.X, grab.Y);
  tt::MouseMove(grab.X, grab.Y + 200);
  tt::MouseUp(grab.X, grab.Y + 200);
  EXPECT_EQ(list->TopIndex(), list->Count() - list->ClientHeight() / list->RowHeight());
  EXPECT_EQ(list->ItemIndex(), -1);  // scrolling selects nothing
  EXPECT_EQ(clicks, 0);
  // Two items fit, so the bar goes away and TopIndex returns to 0.
  list->Items().SetStrings({"one", "two"});
  EXPECT_FALSE(list->ScrollBarVisible());
  EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListBoxFixture, WheelScrollsThreeRowsPerNotch) {
  list->SetFocus();
  const TPoint p = tt::ScreenPoint(*list, 10, 10);
  // The wheel delta is in the high word of WPARAM. -120 as a 16-bit value is 0xFF88: one notch
  // toward the user, which scrolls down three rows. +120 then scrolls back to 0.
  list->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(-120)) << 16,
                MakeMouseLParam(p.X, p.Y));
  EXPECT_EQ(list->TopIndex(), 3);
  list->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, MakeMouseLParam(p.X, p.Y));
  EXPECT_EQ(list->TopIndex(), 0);
}

// From is the starting ItemIndex (-1 for none), Key is the virtual key pressed, and To is the
// expected ItemIndex.
struct KeyCase {
  const char* Name;
  int From;
  std::uint16_t Key;
  int To;
};

TEST_F(ListBoxFixture, KeysMoveTheSelection) {
  // One less than the number of whole visible rows. With 7 visible rows, page is 6 and PgDn from 1
  // lands on 7.
  const int page = list->ClientHeight() / list->RowHeight() - 1;
  const std::vector<KeyCase> cases{
      {"Down from none", -1, VK_DOWN, 0},
      {"Up from none", -1, VK_UP, 0},
      {"Down", 3, VK_DOWN, 4},
      {"Up", 3, VK_UP, 2},
      {"Up at the top", 0, VK_UP, 0},
      {"Down at the end", 9, VK_DOWN, 9},
      {"Home", 5, VK_HOME, 0},
      {"End", 2, VK_END, 9},
      {"PgDn", 1, VK_NEXT, 1 + page},
      {"PgUp", 9, VK_PRIOR, 9 - page},
  };
  list->SetFocus();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The start is set in code, which fires no click. clicks is then reset, so it counts only the
    // key's effect.
    list->SetItemIndex(c.From);
    clicks = 0;
    tt::KeyPress(c.Key);
    EXPECT_EQ(list->ItemIndex(), c.To);
    // A key that leaves the index where it was fires no OnClick.
    EXPECT_EQ(clicks, c.From == c.To ? 0 : 1);
    // After every key the new item must be visible, from TopIndex to TopIndex + page inclusive.
    EXPECT_GE(c.To, list->TopIndex());
    EXPECT_LT(c.To, list->TopIndex() + page + 1);
  }
}

TEST_F(ListBoxFixture, TypingFindsItemsByTheirStart) {
  list->SetFocus();
  // Typed characters build a prefix until a pause. AdvanceClock lets the pause pass without real
  // waiting.
  tt::TypeText("e");
  EXPECT_EQ(list->ItemIndex(), 4);  // epsilon
  tt::TypeText("t");                // "et": eta
  EXPECT_EQ(list->ItemIndex(), 6);
  tt::AdvanceClock(1000);  // a pause starts a new search
  // Case-insensitive, and the search starts after the current item. From eta (6), nothing before
  // the end starts with "e", so it wraps to epsilon (4).
  tt::TypeText("E");
  EXPECT_EQ(list->ItemIndex(), 4);  // after eta, wrapping: epsilon
  tt::AdvanceClock(1000);
  tt::TypeText("q");  // no match: stays
  EXPECT_EQ(list->ItemIndex(), 4);
}

TEST_F(ListBoxFixture, ClickSelectsAndDraggingFollowsThePointer) {
  // Even with TabStop off, a click gives the list the focus.
  list->SetTabStop(false);
  ClickAt(10, RowY(2));
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_TRUE(list->Focused());
  EXPECT_EQ(clicks, 1);
  ClickAt(10, RowY(2));
  EXPECT_EQ(clicks, 1);  // the same item again: no change
  const TPoint from = tt::ScreenPoint(*list, 10, RowY(3));
  tt::MouseDown(from.X, from.Y);
  tt::MouseMove(from.X, from.Y + list->RowHeight());
  EXPECT_EQ(list->ItemIndex(), 4);
  // RowY(0) minus 4 is 3 pixels above the list, so the pointer is clamped to row 0. Only the row
  // under the pointer stays selected.
  tt::MouseMove(from.X, from.Y - 3 * list->RowHeight() - 4);  // above the list
  EXPECT_EQ(list->ItemIndex(), 0);
  tt::MouseUp(from.X, from.Y);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0}));
}

TEST_F(ListBoxFixture, ExtendedSelectWithShiftAndCtrl) {
  list->SetMultiSelect(true);
  // Here a plain click sets the anchor at 1, and Shift extends from it to 3. The Ctrl-click then
  // toggles 2 off and makes 2 the anchor.
  ClickAt(10, RowY(1));
  ClickAt(10, RowY(3), ssShift);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 2, 3}));
  ClickAt(10, RowY(2), ssCtrl);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(list->SelCount(), 2);
  tt::KeyPress(VK_DOWN, ssShift);  // extends from the anchor (2) to 3
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{2, 3}));
  tt::KeyPress(VK_DOWN, ssCtrl);  // moves the focus only
  // Ctrl+Down left the focus on 4 without selecting it. Ctrl+Space toggles 4 on, and the plain
  // click that follows clears everything but 0.
  tt::KeyPress(VK_SPACE, ssCtrl);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{2, 3, 4}));
  ClickAt(10, RowY(0));
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0}));
}

TEST_F(ListBoxFixture, PlainMultiSelectTogglesByClickAndSpace) {
  list->SetMultiSelect(true);
  list->SetExtendedSelect(false);
  // Without extended select, each click toggles its own row, and nothing else changes.
  ClickAt(10, RowY(1));
  ClickAt(10, RowY(3));
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 3}));
  ClickAt(10, RowY(1));
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3}));
  // Down moves ItemIndex from the last clicked row (1) to 2. Space then toggles 2.
  tt::KeyPress(VK_DOWN);  // the focus moves, the selection stays
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3}));
  tt::KeyPress(VK_SPACE);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{2, 3}));
}

TEST_F(ListBoxFixture, OwnerDrawCallsOnDrawItemWithRectAndState) {
  struct Call {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
  };
  std::vector<Call> calls;
  list->SetStyle(lbOwnerDrawFixed);
  // Rows become 30 pixels high. Drawn rows end at the scroll bar's left edge, 16 pixels short of
  // the client width.
  list->SetItemHeight(30);
  list->SetItemIndex(1);
  list->SetFocus();
  list->SetOnDrawItem([&](TObject*, int index, const TRect& r, TOwnerDrawState state) {
    calls.push_back({index, r, state});
    list->Canvas().FillRect(r);  // in the colours the list box set up
  });
  list->Invalidate();
  tt::ProcessMessages();
  // The assertion stops the test before calls is indexed if fewer than three rows were drawn.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].Index, 0);
  EXPECT_EQ(calls[0].Rect, (TRect{0, 0, list->ClientWidth() - 16, 30}));
  // State 0 means no flags. Row 1 is both selected and focused.
  EXPECT_EQ(calls[0].State, 0);
  EXPECT_EQ(calls[1].Rect, (TRect{0, 30, list->ClientWidth() - 16, 60}));
  EXPECT_EQ(calls[1].State, odSelected | odFocused);
  // The handler only fills with the brush the list box prepared. The middle of row 1 (30 to 60)
  // therefore comes out clHighlight.
  EXPECT_EQ(Pixel(20, 45), ColorToRGB(clHighlight));
}

}  // namespace

// TMainMenu on a form: the bar along the top of the client area, its items dropping their
// menus by mouse and keyboard (Alt alone, Alt+letter, arrows, Enter, Escape, letters),
// submenus, check marks, shortcuts that run before the focused control sees the key, and the menu
// and its items through a form round trip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StockControlSupport.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/MainMenu.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

namespace {

using namespace tk;
using namespace stocktest;
namespace tt = tk::testing;

constexpr int kBarHeight = 19;
constexpr int kPadding = 6;
constexpr int kFrame = 3;
constexpr int kItemHeight = 17;
const TColor kHighlight = ColorToRGB(clHighlight);
const TColor kMenu = ColorToRGB(clMenu);

struct MainMenuFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TEdit* edit = new TEdit(form);
  TMainMenu* menu = new TMainMenu(form);
  std::string log;
  int editKeys = 0;
  TMenuItem* items[3] = {};  // File, Edit, Help
  TMenuItem* wrap = nullptr;
  TMenuItem* metric = nullptr;
  TMenuItem* imperial = nullptr;
  TMenuItem* undo = nullptr;

  TMenuItem* Add(TMenuItem* parent, const std::string& caption, TShortCut keys = 0) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->SetShortCut(keys);
    item->SetOnClick([this, caption](TObject*) { log += caption + ";"; });
    parent->Add(item);
    return item;
  }

  MainMenuFixture() {
    form->SetBounds(100, 100, 320, 240);
    edit->SetParent(form);
    edit->SetBounds(8, 40, 121, 21);
    edit->SetOnKeyDown([this](TObject*, std::uint16_t& key, TShiftState) {
      if (key != VK_MENU && key != VK_CONTROL && key != VK_SHIFT) ++editKeys;
    });
    items[0] = Add(menu->Items(), "&File");
    Add(items[0], "&New", scCtrl + 'N');
    Add(items[0], "&Open");
    Add(items[0], "-");
    TMenuItem* recent = Add(items[0], "&Recent");
    Add(recent, "&A");
    Add(recent, "&B");
    Add(items[0], "E&xit");
    items[1] = Add(menu->Items(), "&Edit");
    undo = Add(items[1], "&Undo", scCtrl + 'Z');
    undo->SetEnabled(false);
    wrap = Add(items[1], "&Wrap");
    wrap->SetChecked(true);
    metric = Add(items[1], "&Metric");
    imperial = Add(items[1], "&Imperial");
    for (TMenuItem* radio : {metric, imperial}) {
      radio->SetRadioItem(true);
      radio->SetGroupIndex(1);
    }
    metric->SetChecked(true);
    items[2] = Add(menu->Items(), "&Help");
    Add(items[2], "&About", VK_F1);
    form->SetMenu(menu);
    form->Show();
    edit->SetFocus();
    tt::ProcessMessages();
  }

  TWinControl* Bar() const { return form->MenuBar(); }
  int BarItemLeft(int index) const {
    int x = 0;
    for (int i = 0; i < index; ++i)
      x += Bar()->Font().TextWidth(items[i]->Caption().substr(1)) + 2 * kPadding;
    return x;
  }
  TPoint BarItemPoint(int index) const {
    return tt::ScreenPoint(*Bar(), BarItemLeft(index) + 8, 9);
  }
  // The open menu windows, the first level first.
  std::vector<TWinControl*> OpenMenus() const {
    std::vector<TWinControl*> out;
    for (TWinControl* w : TopLevelWindows())
      if (w != form && w->Visible()) out.push_back(w);
    return out;
  }
  // The highlighted row of a menu window (by its pixels), -1 for none; separators count as rows
  // of their own height.
  int HighlightedRow(const TWinControl& window, int count) const {
    for (int row = 0, y = kFrame; row < count; ++row) {
      if (tt::PixelAt(window, kFrame + 1, y + 1) == kHighlight) return row;
      y += kItemHeight;
    }
    return -1;
  }
  TPoint MenuItemPoint(const TWinControl& window, int row, int separatorsAbove = 0) const {
    return tt::ScreenPoint(window, 30, kFrame + row * kItemHeight + separatorsAbove * 9 + 8);
  }
  bool BarItemLit(int index) const {
    return tt::PixelAt(*Bar(), BarItemLeft(index) + 2, 9) == kHighlight;
  }
  void Keys(std::initializer_list<std::pair<std::uint16_t, TShiftState>> keys) {
    for (auto [key, shift] : keys) {
      tt::KeyPress(key, shift);
    }
    tt::ProcessMessages();
  }
};

TEST_F(MainMenuFixture, BarLiesAboveTheClientAreaInTheMenuColour) {
  ASSERT_NE(Bar(), nullptr);
  // The bar is non-client: it lies in the band above the client area, which it does not take.
  EXPECT_EQ(Bar()->BoundsRect(), (TRect{0, -kBarHeight, form->ClientWidth(), 0}));
  // The form was 240 high before its menu was set: the bar made it taller.
  EXPECT_EQ(form->Height(), 240 + kBarHeight);
  EXPECT_EQ(form->ClientHeight(), 240 - form->SurfaceInsets().Top - form->SurfaceInsets().Bottom);
  EXPECT_EQ(form->NonClientInsets().Top - form->SurfaceInsets().Top, kBarHeight);
  EXPECT_EQ(tt::PixelAt(*Bar(), form->ClientWidth() - 2, 2), kMenu);
  // The caption "File" inside its padding, with F underlined (a full row of ink one pixel under
  // the baseline); nothing raised or lit.
  int ink = 0;
  for (int y = 0; y < kBarHeight; ++y)
    for (int x = 0; x < BarItemLeft(1); ++x)
      if (tt::PixelAt(*Bar(), x, y) != kMenu) {
        ++ink;
        EXPECT_GE(x, kPadding);
        EXPECT_LT(x, BarItemLeft(1) - kPadding);
      }
  EXPECT_GT(ink, 20);
  EXPECT_FALSE(BarItemLit(0));
  EXPECT_EQ(tt::PixelAt(*Bar(), BarItemLeft(0), 0), kMenu);
  form->SetMenu(nullptr);
  EXPECT_EQ(form->MenuBar(), nullptr);
}

TEST_F(MainMenuFixture, ControlAtTopZeroStartsJustBelowTheBar) {
  edit->SetBounds(8, 0, 121, 21);
  tt::ProcessMessages();
  // The edit's sunken edge is its first row; the row above it is the bar's.
  EXPECT_EQ(tt::PixelAt(*form, 20, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(tt::PixelAt(*form, 20, -1), kMenu);
  EXPECT_EQ(tt::PixelAt(*form, 20, -kBarHeight), kMenu);
  EXPECT_EQ(edit->ClientToScreen({0, 0}).Y - Bar()->ClientToScreen({0, 0}).Y, kBarHeight + 2);
  EXPECT_EQ(form->ControlAtPos({20, 0}, true), edit);
  EXPECT_EQ(form->ControlAtPos({20, -1}, true), Bar());
}

TEST_F(MainMenuFixture, SettingAndClearingTheMenuKeepsTheClientSize) {
  const int clientHeight = form->ClientHeight();
  const int clientWidth = form->ClientWidth();
  const int top = form->Top();
  form->SetMenu(nullptr);
  tt::ProcessMessages();
  EXPECT_EQ(form->Height(), 240);
  EXPECT_EQ(form->ClientHeight(), clientHeight);
  EXPECT_EQ(form->ClientWidth(), clientWidth);
  EXPECT_EQ(form->Top(), top);
  // Without the bar the client area starts where the bar was.
  EXPECT_EQ(tt::PixelAt(*form, 200, 0), ColorToRGB(clBtnFace));
  form->SetMenu(menu);
  tt::ProcessMessages();
  EXPECT_EQ(form->Height(), 240 + kBarHeight);
  EXPECT_EQ(form->ClientHeight(), clientHeight);
  EXPECT_EQ(tt::PixelAt(*form, 200, -1), kMenu);
  // Resizing the form keeps the bar across its width.
  form->SetClientWidth(400);
  tt::ProcessMessages();
  EXPECT_EQ(Bar()->Width(), 400);
  EXPECT_EQ(tt::PixelAt(*form, 398, -2), kMenu);
}

// Keys from a closed menu and what they leave: the lit bar item, the open menus, and the items
// run.
struct KeyCase {
  const char* Name;
  std::vector<std::pair<std::uint16_t, TShiftState>> Keys;
  int LitBarItem;    // bar item drawn selected (no menu dropped), -1 none
  size_t OpenMenus;  // windows open
  int Highlighted;   // highlighted row of the deepest open menu, -1 none
  const char* Log;   // items run
  bool EditSawAKey;
};

class MainMenuKeys : public MainMenuFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainMenuKeys, LeaveTheMenuInItsState) {
  const KeyCase& c = GetParam();
  for (auto [key, shift] : c.Keys) Keys({{key, shift}});
  const std::vector<TWinControl*> open = OpenMenus();
  EXPECT_EQ(open.size(), c.OpenMenus);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BarItemLit(i), i == c.LitBarItem) << "bar item " << i;
  if (!open.empty()) {
    TWinControl* deepest = GetKeyboardCapture();
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(HighlightedRow(*deepest, 6), c.Highlighted);
  }
  EXPECT_EQ(log, c.Log);
  EXPECT_EQ(editKeys > 0, c.EditSawAKey);
}

const TShiftState kAlt = ssAlt;
const TShiftState kCtrl = ssCtrl;
INSTANTIATE_TEST_SUITE_P(
    Table, MainMenuKeys,
    ::testing::Values(
        KeyCase{"AltAloneSelectsTheFirst", {{VK_MENU, {}}}, 0, 0, -1, "", false},
        KeyCase{"AltAgainLeaves", {{VK_MENU, {}}, {VK_MENU, {}}}, -1, 0, -1, "", false},
        KeyCase{"F10SelectsTheFirst", {{VK_F10, {}}}, 0, 0, -1, "", false},
        KeyCase{"RightMovesAlongTheBar", {{VK_MENU, {}}, {VK_RIGHT, {}}}, 1, 0, -1, "", false},
        KeyCase{"LeftWraps", {{VK_MENU, {}}, {VK_LEFT, {}}}, 2, 0, -1, "", false},
        KeyCase{"DownDrops", {{VK_MENU, {}}, {VK_DOWN, {}}}, -1, 1, 0, "", false},
        KeyCase{"LetterInTheBarDrops", {{VK_MENU, {}}, {'H', {}}}, -1, 1, 0, "", false},
        KeyCase{"AltLetterDrops", {{'F', kAlt}}, -1, 1, 0, "", false},
        KeyCase{"EscapeClosesOneLevel", {{'F', kAlt}, {VK_ESCAPE, {}}}, 0, 0, -1, "", false},
        KeyCase{"EscapeTwiceLeaves",
                {{'F', kAlt}, {VK_ESCAPE, {}}, {VK_ESCAPE, {}}},
                -1,
                0,
                -1,
                "",
                false},
        KeyCase{"AltLeavesAnOpenMenu", {{'F', kAlt}, {VK_MENU, {}}}, -1, 0, -1, "", false},
        KeyCase{"RightDropsTheNextMenu", {{'F', kAlt}, {VK_RIGHT, {}}}, -1, 1, 0, "", false},
        KeyCase{"DownSkipsTheSeparator",
                {{'F', kAlt}, {VK_DOWN, {}}, {VK_DOWN, {}}},
                -1,
                1,
                3,
                "",
                false},
        KeyCase{"EnterChooses",
                {{'F', kAlt}, {VK_DOWN, {}}, {VK_RETURN, {}}},
                -1,
                0,
                -1,
                "&Open;",
                false},
        KeyCase{"SpaceChooses", {{'F', kAlt}, {VK_SPACE, {}}}, -1, 0, -1, "&New;", false},
        KeyCase{"LetterChooses", {{'F', kAlt}, {'X', {}}}, -1, 0, -1, "E&xit;", false},
        KeyCase{"LetterOpensASubmenu", {{'F', kAlt}, {'R', {}}}, -1, 2, 0, "", false},
        KeyCase{
            "LeftClosesTheSubmenu", {{'F', kAlt}, {'R', {}}, {VK_LEFT, {}}}, -1, 1, 3, "", false},
        KeyCase{"EscapeClosesTheSubmenu",
                {{'F', kAlt}, {'R', {}}, {VK_ESCAPE, {}}},
                -1,
                1,
                3,
                "",
                false},
        KeyCase{"ChoosingInASubmenuClosesAll",
                {{'F', kAlt}, {'R', {}}, {VK_DOWN, {}}, {VK_RETURN, {}}},
                -1,
                0,
                -1,
                "&B;",
                false},
        KeyCase{"DisabledItemIsNotChosen", {{'E', kAlt}, {VK_RETURN, {}}}, -1, 1, 0, "", false},
        KeyCase{"ShortCutRunsBeforeTheEdit", {{'N', kCtrl}}, -1, 0, -1, "&New;", false},
        KeyCase{"FunctionKeyShortCut", {{VK_F1, {}}}, -1, 0, -1, "&About;", false},
        KeyCase{"DisabledShortCutGoesToTheEdit", {{'Z', kCtrl}}, -1, 0, -1, "", true},
        KeyCase{"OtherKeysGoToTheEdit", {{'Q', kCtrl}}, -1, 0, -1, "", true}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.Name); });

TEST_F(MainMenuFixture, MouseOpensMovesBetweenMenusAndChooses) {
  // A click on a bar item drops its menu, pressed in.
  const TPoint file = BarItemPoint(0);
  tt::Click(file.X, file.Y);
  tt::ProcessMessages();
  ASSERT_EQ(OpenMenus().size(), 1u);
  EXPECT_EQ(tt::PixelAt(*Bar(), BarItemLeft(0), 0), ColorToRGB(clBtnShadow));
  // Over another bar item the open menu follows it.
  const TPoint help = BarItemPoint(2);
  tt::MouseMove(help.X, help.Y);
  tt::ProcessMessages();
  std::vector<TWinControl*> open = OpenMenus();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->Left(), Bar()->ClientOrigin().X + BarItemLeft(2));
  // Back to File, hover Recent: its submenu opens to the right.
  tt::MouseMove(file.X, file.Y);
  tt::ProcessMessages();
  TWinControl* fileMenu = OpenMenus()[0];
  const TPoint recent = MenuItemPoint(*fileMenu, 2, 1);
  tt::MouseMove(recent.X, recent.Y);
  tt::ProcessMessages();
  open = OpenMenus();
  ASSERT_EQ(open.size(), 2u);
  TWinControl* sub = GetKeyboardCapture();
  ASSERT_NE(sub, fileMenu);
  // It overlaps the parent's frame, as the classic submenu does.
  EXPECT_EQ(sub->Left(), fileMenu->Left() + fileMenu->Width() - 2 * kFrame);
  // A click on the submenu's second item runs it and closes everything.
  const TPoint b = MenuItemPoint(*sub, 1);
  tt::Click(b.X, b.Y);
  tt::ProcessMessages();
  EXPECT_EQ(log, "&B;");
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(GetKeyboardCapture(), nullptr);
  EXPECT_TRUE(edit->Focused());
}

TEST_F(MainMenuFixture, ClickOnTheOpenItemOrOutsideCloses) {
  const TPoint file = BarItemPoint(0);
  tt::Click(file.X, file.Y);
  tt::ProcessMessages();
  tt::Click(file.X, file.Y);
  tt::ProcessMessages();
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_FALSE(BarItemLit(0));
  tt::Click(file.X, file.Y);
  tt::ProcessMessages();
  const TPoint away = tt::ScreenPoint(*form, 300, 200);
  tt::Click(away.X, away.Y);
  tt::ProcessMessages();
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(log, "");
  EXPECT_EQ(GetKeyboardCapture(), nullptr);
}

TEST_F(MainMenuFixture, MenuDrawsChecksDotsShortCutsAndArrows) {
  Keys({{'E', kAlt}});
  TWinControl* editMenu = GetKeyboardCapture();
  ASSERT_NE(editMenu, nullptr);
  const TColor text = ColorToRGB(clMenuText);
  auto inkIn = [&](int row, int left, int right, TColor color) {
    int n = 0;
    for (int y = kFrame + row * kItemHeight; y < kFrame + (row + 1) * kItemHeight; ++y)
      for (int x = left; x < right; ++x)
        if (tt::PixelAt(*editMenu, x, y) == color) ++n;
    return n;
  };
  // Wrap (row 1) is checked: a 7-column mark three pixels thick in the left room; Imperial
  // (row 3) is not.
  EXPECT_EQ(inkIn(1, kFrame, kFrame + 17, text), 21);
  EXPECT_EQ(inkIn(3, kFrame, kFrame + 17, text), 0);
  // Metric (row 2), the checked radio item: a 6 x 6 round dot (rows of 2, 4, 6, 6, 4, 2).
  EXPECT_EQ(inkIn(2, kFrame, kFrame + 17, text), 24);
  // Undo (row 0) is highlighted (the first item) and disabled: grey text on the highlight, with
  // its "Ctrl+Z" right-aligned before the right room.
  const int keysWidth = editMenu->Font().TextWidth("Ctrl+Z");
  const int right = editMenu->Width() - kFrame - 17;
  int grey = 0;
  for (int y = kFrame; y < kFrame + kItemHeight; ++y)
    for (int x = right - keysWidth; x < editMenu->Width() - kFrame; ++x)
      if (tt::PixelAt(*editMenu, x, y) != kHighlight) {
        ++grey;
        EXPECT_LT(x, right);
      }
  EXPECT_GT(grey, 15);
  // The File menu's Recent item carries the submenu arrow: 4 columns, 7+5+3+1 pixels.
  Keys({{VK_LEFT, {}}});
  TWinControl* fileMenu = GetKeyboardCapture();
  ASSERT_NE(fileMenu, nullptr);
  editMenu = fileMenu;
  const int arrowLeft = fileMenu->Width() - kFrame - 10;
  int arrow = 0;
  const int top = kFrame + 2 * kItemHeight + 9;
  for (int y = top; y < top + kItemHeight; ++y)
    for (int x = arrowLeft; x < arrowLeft + 4; ++x)
      if (tt::PixelAt(*fileMenu, x, y) == text) ++arrow;
  EXPECT_EQ(arrow, 16);
}

TEST_F(MainMenuFixture, RadioItemsUncheckTheirGroup) {
  imperial->SetChecked(true);
  EXPECT_FALSE(metric->Checked());
  EXPECT_TRUE(wrap->Checked());  // not a radio item
  wrap->SetRadioItem(true);      // group 0: not Metric's group
  wrap->SetChecked(true);
  EXPECT_TRUE(imperial->Checked());
}

TEST_F(MainMenuFixture, AHandlerThatFreesTheFormFromAnItemIsSafe) {
  TMenuItem* exit = menu->Items()->Items(0)->Items(4);
  exit->SetOnClick([this](TObject*) { delete form; });
  Keys({{'F', kAlt}, {'X', {}}});
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(GetKeyboardCapture(), nullptr);
}

TEST_F(MainMenuFixture, FreeingTheMenuRemovesTheBar) {
  Keys({{'F', kAlt}});
  delete menu;
  EXPECT_EQ(form->Menu(), nullptr);
  EXPECT_EQ(form->MenuBar(), nullptr);
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(GetKeyboardCapture(), nullptr);
  Keys({{'N', kCtrl}});
  EXPECT_EQ(log, "");
}

TEST(MainMenuForm, MenuAndItemsThroughAFormRoundTrip) {
  tt::HeadlessApp app;
  const char* text =
      "object Form1: TForm\n"
      "  Left = 0\n  Top = 0\n  Width = 308\n  Height = 246\n"
      "  Caption = 'Converter'\n  ClientHeight = 200\n  ClientWidth = 300\n  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n"
      "  Menu = MainMenu1\n  OldCreateOrder = False\n  PixelsPerInch = 96\n  TextHeight = 13\n"
      "  object MainMenu1: TMainMenu\n    Left = 16\n    Top = 8\n"
      "    object File1: TMenuItem\n      Caption = '&File'\n"
      "      object Save1: TMenuItem\n        Caption = '&Save'\n        ShortCut = 16467\n"
      "      end\n"
      "      object N1: TMenuItem\n        Caption = '-'\n      end\n"
      "      object Metric1: TMenuItem\n        Caption = '&Metric'\n        Checked = True\n"
      "        GroupIndex = 1\n        RadioItem = True\n      end\n"
      "      object Exit1: TMenuItem\n        Caption = 'E&xit'\n        Enabled = False\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "end\n";
  auto* form = new TForm(Application);
  ReadComponent(ReadTextForm(text), *form, Application->Classes());
  ASSERT_NE(form->Menu(), nullptr);
  EXPECT_EQ(form->Menu()->Name(), "MainMenu1");
  EXPECT_EQ(form->Menu()->DesignLeft(), 16);
  TMenuItem* file = form->Menu()->Items()->Items(0);
  ASSERT_EQ(file->Count(), 4);
  EXPECT_EQ(file->Items(0)->ShortCut(), scCtrl + 'S');
  EXPECT_TRUE(file->Items(2)->Checked());
  EXPECT_TRUE(file->Items(2)->RadioItem());
  EXPECT_FALSE(file->Items(3)->Enabled());
  EXPECT_NE(form->MenuBar(), nullptr);
  // The stored client size holds below the bar, which the stored Height includes.
  EXPECT_EQ(form->ClientHeight(), 200);
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->Height() - form->SurfaceInsets().Top - form->SurfaceInsets().Bottom,
            200 + kBarHeight);
  EXPECT_EQ(form->Height(), 246);
  // Written back as read: defaults left out, the items as child objects of the menu.
  EXPECT_EQ(WriteTextForm(DescribeComponent(*form)), text);
}

TEST(MainMenuForm, ItemsOutsideAMenuAreRefused) {
  tt::HeadlessApp app;
  const char* text =
      "object Form1: TForm\n  Color = clBtnFace\n"
      "  object Item1: TMenuItem\n    Caption = 'x'\n  end\n"
      "end\n";
  auto* form = new TForm(Application);
  EXPECT_THROW(ReadComponent(ReadTextForm(text), *form, Application->Classes()), EReadError);
  EXPECT_EQ(form->ComponentCount(), 0);
}

}  // namespace

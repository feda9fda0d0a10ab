// The edit's standard context menu (Undo, Cut, Copy, Paste, Delete, Select All) on a right click:
// enabled as a classic edit's, its items going out as requests a descendant can refuse; the popup
// menu's mouse and keyboard handling; ReadOnly; Ctl3D.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/controls/PopupMenu.h"
#include "tk/testing/Testing.h"
#include "tk/window/Clipboard.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// An edit that refuses pasting, as a descendant with a locked editor does, and says so.
class TGuardedEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  // One flag does two things. It turns Paste off through CanPaste, and it drops WM_PASTE in
  // Dispatch.
  bool RefusePaste = false;
  // Records, in arrival order, every clipboard or undo request the edit receives, including
  // refused ones.
  std::vector<std::uint32_t> Requests;
  bool CanPaste() const override { return !RefusePaste && TCustomEdit::CanPaste(); }
  void Dispatch(TMessage& m) override {
    // The request is recorded before the refusal check. A refused paste still shows up in
    // Requests.
    if (m.Msg == WM_CUT || m.Msg == WM_COPY || m.Msg == WM_PASTE || m.Msg == WM_CLEAR ||
        m.Msg == EM_UNDO)
      Requests.push_back(m.Msg);
    // Returning without the base Dispatch means the paste never reaches the edit's own handling,
    // so the text stays as it was.
    if (m.Msg == WM_PASTE && RefusePaste) return;
    TCustomEdit::Dispatch(m);
  }
};

// The values match the menu's item order, separators included. They index Items() and
// HighlightedIndex directly: kSep1 is 1 and kSep2 is 6.
enum Item { kUndo, kSep1, kCut, kCopy, kPaste, kDelete, kSep2, kSelectAll };

struct EditMenu : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TGuardedEdit* edit = new TGuardedEdit(form);

  // Each test starts with "hello world" in a focused edit on a shown, painted form.
  void SetUp() override {
    form->SetBounds(100, 100, 320, 209);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 21);
    edit->SetText("hello world");
    form->Show();
    edit->SetFocus();
    tt::ProcessMessages();
  }
  // Opens by a right click at (100, 5) in the edit's client area. Returns the standard menu, which
  // is null while the edit has a popup menu of its own.
  TPopupMenu* OpenMenu() {
    const TPoint p = tt::ScreenPoint(*edit, 100, 5);
    tt::Click(p.X, p.Y, mbRight);
    tt::ProcessMessages();
    return edit->StandardMenu();
  }
  std::vector<bool> Enabled() {
    std::vector<bool> out;
    TMenuItem* items = edit->StandardMenu()->Items();
    // Separators are skipped, so the result has six entries in the order Undo, Cut, Copy, Paste,
    // Delete, Select All.
    for (int i = 0; i < items->Count(); ++i)
      if (!items->Items(i)->IsLine()) out.push_back(items->Items(i)->Enabled());
    return out;
  }
  // The screen point of an item's middle: separators are 9 pixels high, items 17, inside a
  // 3-pixel frame.
  TPoint ItemPoint(int index) {
    int y = 3;
    // The 3-pixel frame comes first, then the heights of all earlier items are added. For kCopy: 3
    // + 17 (Undo) + 9 (separator) + 17 (Cut) = 46, and the middle is at y = 54.
    for (int i = 0; i < index; ++i) y += edit->StandardMenu()->Items()->Items(i)->IsLine() ? 9 : 17;
    return tt::ScreenPoint(*edit->StandardMenu()->MenuWindow(), 30, y + 8);
  }
};

TEST_F(EditMenu, RightClickOpensTheStandardItems) {
  TPopupMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsOpen());
  std::vector<std::string> captions;
  for (int i = 0; i < menu->Items()->Count(); ++i)
    captions.push_back(menu->Items()->Items(i)->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"Undo", "-", "Cut", "Copy", "Paste", "Delete", "-",
                                                "Select All"}));
  // At the pointer, in the classic colours: the menu face and a raised edge.
  const TPoint at = tt::ScreenPoint(*edit, 100, 5);
  const TWinControl* window = menu->MenuWindow();
  // The menu window's client origin sits exactly at the pointer's screen position.
  EXPECT_EQ(window->ClientToScreen({0, 0}).X, at.X);
  EXPECT_EQ(window->ClientToScreen({0, 0}).Y, at.Y);
  EXPECT_EQ(tt::PixelAt(*window, 5, 5), ColorToRGB(clMenu));
  // The raised edge: the button highlight just inside the top-left, and the dark 3D shadow on the
  // right column.
  EXPECT_EQ(tt::PixelAt(*window, 1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(tt::PixelAt(*window, window->Width() - 1, 5), ColorToRGB(cl3DDkShadow));
  // The item under the pointer in the highlight colours; the others stay on the menu face.
  const TPoint copy = ItemPoint(kCopy);
  tt::MouseMove(copy.X, copy.Y);
  tt::ProcessMessages();
  const TPoint local = window->ScreenToClient(copy);
  // x = 4 is inside the item row. One item height further down is Paste, which is not under the
  // pointer and stays on the menu face.
  EXPECT_EQ(tt::PixelAt(*window, 4, local.Y), ColorToRGB(clHighlight));
  EXPECT_EQ(tt::PixelAt(*window, 4, local.Y + 17), ColorToRGB(clMenu));
  // The image is saved to the temp directory for a person to look at; nothing is asserted on it.
  tt::SavePng(*window, ::testing::TempDir() + "tk_edit_menu.png");
}

struct EnabledCase {
  const char* Name;
  std::string Text;
  int SelStart, SelLength;
  bool ReadOnly, Typed, RefusePaste;
  std::string Clipboard;
  // The expected states skip separators, matching the order Enabled() returns.
  std::vector<bool> Enabled;  // Undo, Cut, Copy, Paste, Delete, Select All
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const EnabledCase& c, std::ostream* os) {
  *os << c.Name;
}

class EditMenuEnabled : public EditMenu, public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(EditMenuEnabled, AsAClassicEdit) {
  const EnabledCase& c = GetParam();
  edit->SetText(c.Text);
  SetClipboardText(c.Clipboard);
  edit->RefusePaste = c.RefusePaste;
  edit->SetSelStart(c.SelStart);
  // Typing "x" at position 1 makes "hxello" and gives Undo something to undo. The selection is
  // then set again, so the typing does not change the case's selection.
  if (c.Typed) tt::TypeText("x");
  edit->SetSelStart(c.SelStart);
  edit->SetSelLength(c.SelLength);
  // ReadOnly is set last, after any typing, so that the typed text still went in.
  edit->SetReadOnly(c.ReadOnly);
  OpenMenu();
  EXPECT_EQ(Enabled(), c.Enabled);
}

// Cut, Copy and Delete need a selection. Paste needs non-empty clipboard text and CanPaste. Undo
// needs typing. Select All needs text. ReadOnly leaves only Copy and Select All on, even after
// typing. Each case turns one of these conditions off.
INSTANTIATE_TEST_SUITE_P(Edit, EditMenuEnabled,
                         ::testing::Values(EnabledCase{"Selection",
                                                       "hello",
                                                       1,
                                                       2,
                                                       false,
                                                       false,
                                                       false,
                                                       "clip",
                                                       {false, true, true, true, true, true}},
                                           EnabledCase{"NoSelection",
                                                       "hello",
                                                       1,
                                                       0,
                                                       false,
                                                       false,
                                                       false,
                                                       "clip",
                                                       {false, false, false, true, false, true}},
                                           EnabledCase{"EmptyClipboard",
                                                       "hello",
                                                       1,
                                                       2,
                                                       false,
                                                       false,
                                                       false,
                                                       "",
                                                       {false, true, true, false, true, true}},
                                           EnabledCase{"Typed",
                                                       "hello",
                                                       1,
                                                       0,
                                                       false,
                                                       true,
                                                       false,
                                                       "",
                                                       {true, false, false, false, false, true}},
                                           EnabledCase{"ReadOnly",
                                                       "hello",
                                                       1,
                                                       2,
                                                       true,
                                                       true,
                                                       false,
                                                       "clip",
                                                       {false, false, true, false, false, true}},
                                           EnabledCase{"EmptyText",
                                                       "",
                                                       0,
                                                       0,
                                                       false,
                                                       false,
                                                       false,
                                                       "clip",
                                                       {false, false, false, true, false, false}},
                                           EnabledCase{"PasteRefused",
                                                       "hello",
                                                       1,
                                                       2,
                                                       false,
                                                       false,
                                                       true,
                                                       "clip",
                                                       {false, true, true, false, true, true}}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(EditMenu, ItemsSendTheirRequests) {
  struct Step {
    Item Which;
    std::uint32_t Request;
    std::string Text;  // after it, from "hello world" with "world" selected
  };
  // The steps share one edit and run in order. Copy puts "world" on the clipboard, Cut removes it,
  // Paste puts it back at the caret, Delete clears the selection without touching the clipboard,
  // and Undo restores the text. So the clipboard reads "world" after every step.
  const Step steps[] = {{kCopy, WM_COPY, "hello world"},
                        {kCut, WM_CUT, "hello "},
                        {kPaste, WM_PASTE, "hello world"},
                        {kDelete, WM_CLEAR, "hello "},
                        {kUndo, EM_UNDO, "hello world"}};
  SetClipboardText("");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Which);
    // Paste and Undo work on whatever state the previous step left, so the selection is not reset
    // for them.
    if (step.Which != kPaste && step.Which != kUndo) {
      edit->SetSelStart(6);
      edit->SetSelLength(5);
    }
    edit->Requests.clear();
    OpenMenu();
    const TPoint p = ItemPoint(step.Which);
    tt::MouseMove(p.X, p.Y);
    // Hovering highlights the item. HighlightedIndex counts separators, so it equals the enum
    // value.
    EXPECT_EQ(edit->StandardMenu()->HighlightedIndex(), step.Which);
    tt::Click(p.X, p.Y);
    // The click closes the menu at once. The request is only checked after the queue has been
    // drained.
    EXPECT_FALSE(edit->StandardMenu()->IsOpen());
    tt::ProcessMessages();
    // Each item sends exactly one request and no other.
    EXPECT_EQ(edit->Requests, std::vector<std::uint32_t>{step.Request});
    EXPECT_EQ(edit->Text(), step.Text);
    EXPECT_EQ(ClipboardText(), "world");
  }
  // Select All does what it says.
  OpenMenu();
  const TPoint p = ItemPoint(kSelectAll);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_EQ(edit->SelText(), "hello world");
}

TEST_F(EditMenu, ARefusedPasteDoesNothing) {
  SetClipboardText("XYZ");
  edit->SetSelStart(0);
  OpenMenu();
  // The menu opened while pasting was allowed, so Paste is enabled and clickable. The refusal then
  // happens in Dispatch, which records the request but drops it.
  edit->RefusePaste = true;  // after the menu opened: the request itself is refused
  const TPoint p = ItemPoint(kPaste);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_EQ(edit->Requests, std::vector<std::uint32_t>{WM_PASTE});
  EXPECT_EQ(edit->Text(), "hello world");
}

TEST_F(EditMenu, KeyboardAndClosing) {
  edit->SetSelStart(0);
  edit->SetSelLength(5);
  SetClipboardText("");
  TPopupMenu* menu = OpenMenu();
  // Down skips the separator (and visits disabled items, as classic menus do).
  tt::KeyPress(VK_DOWN);
  EXPECT_EQ(menu->HighlightedIndex(), kUndo);
  tt::KeyPress(VK_DOWN);
  EXPECT_EQ(menu->HighlightedIndex(), kCut);
  tt::KeyPress(VK_DOWN);
  tt::KeyPress(VK_UP);
  tt::KeyPress(VK_DOWN);
  EXPECT_EQ(menu->HighlightedIndex(), kCopy);
  // Return runs Copy on the selected "hello".
  tt::KeyPress(VK_RETURN);
  tt::ProcessMessages();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(ClipboardText(), "hello");
  // Keys went to the menu, not the edit: its text is whole.
  EXPECT_EQ(edit->Text(), "hello world");
  EXPECT_TRUE(edit->Focused());

  OpenMenu();
  tt::KeyPress(VK_ESCAPE);
  EXPECT_FALSE(menu->IsOpen());
  // End and "!" reach the edit, which shows the menu released the keyboard.
  tt::KeyPress(VK_END);
  tt::TypeText("!");
  EXPECT_EQ(edit->Text(), "hello world!");  // the keyboard is the edit's again

  // A click outside closes it and chooses nothing.
  OpenMenu();
  edit->Requests.clear();
  // The form's top-left corner is at screen (100, 100). Screen (105, 200) lies inside the form,
  // below the edit and left of the menu, which starts at least 100 pixels right of the edit's left
  // edge.
  tt::Click(105, 200);
  tt::ProcessMessages();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(edit->Requests.empty());
}

TEST_F(EditMenu, ItsOwnPopupMenuInsteadAndForgottenWhenFreed) {
  auto* own = new TPopupMenu(form);
  int clicks = 0;
  own->AddItem("Mine", [&clicks](TObject*) { ++clicks; });
  // With its own popup menu set, a right click opens that menu, and no standard menu exists.
  edit->SetPopupMenu(own);
  OpenMenu();
  EXPECT_TRUE(own->IsOpen());
  EXPECT_EQ(edit->StandardMenu(), nullptr);
  tt::KeyPress(VK_DOWN);
  tt::KeyPress(VK_RETURN);
  tt::ProcessMessages();
  EXPECT_EQ(clicks, 1);
  // Freeing the edit's popup menu clears the edit's reference to it. The next right click falls
  // back to the standard menu.
  delete own;
  EXPECT_EQ(edit->PopupMenu(), nullptr);
  EXPECT_NE(OpenMenu(), nullptr);
}

TEST_F(EditMenu, AnItemThatFreesTheEditEndsCleanly) {
  // The menu is owned by the edit, so freeing the edit also frees the menu and the running item.
  auto* own = new TPopupMenu(edit);
  own->AddItem("Free", [this](TObject*) {
    // The item (and this handler) goes with the edit: nothing of it is touched after.
    TGuardedEdit* doomed = std::exchange(edit, nullptr);
    delete doomed;
  });
  edit->SetPopupMenu(own);
  OpenMenu();
  tt::KeyPress(VK_DOWN);
  tt::KeyPress(VK_RETURN);
  tt::ProcessMessages();
  EXPECT_EQ(edit, nullptr);
  // Typing after the free must not reach a freed control or a leftover menu.
  tt::TypeText("x");  // nothing holds the keyboard
}

TEST(EditReadOnly, RefusesChangesButCopies) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  auto* edit = new TCustomEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 150, 21);
  form->Show();
  edit->SetText("fixed");
  edit->SetReadOnly(true);
  edit->SetFocus();
  edit->SetSelStart(0);
  edit->SetSelLength(3);
  SetClipboardText("new");
  tt::TypeText("a");
  tt::KeyPress(VK_DELETE);
  tt::KeyPress(VK_BACK);
  // Ctrl+X on a read-only edit neither removes text nor fills the clipboard, which still holds
  // "new" afterwards.
  tt::KeyPress('X', ssCtrl);
  tt::KeyPress('V', ssCtrl);
  EXPECT_EQ(edit->Text(), "fixed");
  EXPECT_EQ(ClipboardText(), "new");
  tt::KeyPress('C', ssCtrl);
  // Copying still works: the first three characters, "fix".
  EXPECT_EQ(ClipboardText(), "fix");
}

TEST(Ctl3D, SwitchesTheSunkenEdgeForAFlatBorderAndFollowsTheParent) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  form->SetBounds(100, 100, 300, 200);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 280, 150);
  auto* edit = new TCustomEdit(form);
  edit->SetParent(panel);
  edit->SetBounds(10, 10, 150, 25);
  form->Show();
  tt::ProcessMessages();
  EXPECT_TRUE(edit->WindowExStyle() & WS_EX_CLIENTEDGE);
  // The sunken edge takes 2 pixels on each side, so the client area is 150 − 4 wide.
  EXPECT_EQ(edit->ClientRect().Width(), 150 - 4);
  // Outer ring of the sunken edge: grey top-left.
  const TPoint o = edit->ClientToScreen({-2, -2});
  // Client (−2, −2) is the outer ring of that edge.
  EXPECT_EQ(app.Backend().ScreenPixel(o), ColorToRGB(clBtnShadow));

  // ParentCtl3D is on by default, so the panel's change reaches the edit.
  panel->SetCtl3D(false);  // the edit follows its parent's look
  tt::ProcessMessages();
  EXPECT_FALSE(edit->Ctl3D());
  EXPECT_TRUE(edit->ParentCtl3D());
  EXPECT_FALSE(edit->WindowExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(edit->WindowStyle() & WS_BORDER);
  // The flat border takes 1 pixel on each side: 150 − 2, with the frame colour at (−1, −1).
  EXPECT_EQ(edit->ClientRect().Width(), 150 - 2);
  const TPoint f = edit->ClientToScreen({-1, -1});
  EXPECT_EQ(app.Backend().ScreenPixel(f), ColorToRGB(clWindowFrame));

  // Setting Ctl3D directly clears ParentCtl3D. Toggling the panel afterwards leaves the edit as it
  // is.
  edit->SetCtl3D(true);  // its own choice from now on
  EXPECT_FALSE(edit->ParentCtl3D());
  panel->SetCtl3D(true);
  panel->SetCtl3D(false);
  EXPECT_TRUE(edit->Ctl3D());
}

}  // namespace

// The keyboard opens the context menu at the caret: the Menu key and Shift+F10; F10 alone and
// Ctrl+Shift+F10 do not. Escape closes it again.
TEST_F(EditMenu, MenuKeyAndShiftF10OpenItAtTheCaretEscapeClosesIt) {
  struct Case {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    bool Opens;
  };
  // Only the Menu key and Shift+F10 open the menu; F10 alone and Ctrl+Shift+F10 do not.
  const Case cases[] = {
      {"Menu key", VK_APPS, {}, true},
      {"Shift+F10", VK_F10, {ssShift}, true},
      {"F10", VK_F10, {}, false},
      {"Ctrl+Shift+F10", VK_F10, TShiftState(ssShift | ssCtrl), false},
  };
  // The caret goes after "hello" so that the menu's position depends on a non-zero caret column.
  edit->SetSelStart(5);
  tt::ProcessMessages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tt::KeyPress(c.Key, c.Shift);
    tt::ProcessMessages();
    TPopupMenu* menu = edit->StandardMenu();
    // The menu may be null when it was not opened, so both conditions are checked together.
    ASSERT_EQ(menu != nullptr && menu->IsOpen(), c.Opens);
    if (!c.Opens) continue;
    // Its top-left corner under the caret: the caret's column, the text line's bottom (the
    // formatting rectangle's top, 1 pixel of margin, the font's 13-pixel line).
    const TPoint caret = tt::ScreenPoint(*edit, edit->CaretX(), 0);
    const TPoint origin = menu->MenuWindow()->ClientToScreen({0, 0});
    EXPECT_EQ(origin.X, caret.X);
    // The expected top is the caret's client top, plus the formatting rectangle's top, plus 1
    // pixel of margin, plus the 13-pixel line.
    EXPECT_EQ(origin.Y, caret.Y + edit->FormattingRect().Top + 1 + 13);
    tt::KeyPress(VK_ESCAPE);
    tt::ProcessMessages();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(edit->Text(), "hello world");
  }
}

// Keyboard, focus and clipboard of the spin edit through the testing input: the arrow keys step
// like the arrow buttons, the up-down is put back to the middle after every step, entering by
// keyboard selects all, and cut and paste are refused unless EditorEnabled is on and the edit
// is writable (copying, typing and undo stay open).

#include <string>
#include <vector>

#include "SpinEditFixture.h"
#include "tk/controls/PopupMenu.h"
#include "tk/controls/UpDown.h"
#include "tk/window/Clipboard.h"

namespace kelo::testing {
namespace {

namespace tt = tk::testing;

struct SpinEditKeys : SpinEditFixture {
  std::vector<std::uint16_t> keysSeen;

  SpinEditKeys() {
    Setup(0, 100, 2, 50);
    edit->SetOnKeyDown(
        [this](tk::TObject*, std::uint16_t& key, tk::TShiftState) { keysSeen.push_back(key); });
    edit->SetFocus();
  }

  // The screen point at the middle of one of the up-down's arrows.
  tk::TPoint ArrowPoint(tk::TUDBtnType button) const {
    const tk::TRect r = edit->UpDown()->ArrowRect(button);
    return tt::ScreenPoint(*edit->UpDown(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
};

struct ArrowKeyCase {
  std::uint16_t Key;
  tk::TShiftState Shift;
  const char* Text;
};

// Guards against arrow keys that move the caret, step by another amount with Shift or Ctrl, or
// reach OnKeyDown unchanged; and against an up-down left off the middle after the step.
TEST_F(SpinEditKeys, ArrowKeysStepWithAnyShiftAndOnKeyDownSeesZero) {
  const std::vector<ArrowKeyCase> cases = {
      {tk::VK_UP, {}, "51.00"},
      {tk::VK_UP, {tk::ssShift}, "51.00"},
      {tk::VK_UP, {tk::ssCtrl}, "51.00"},
      {tk::VK_DOWN, {}, "49.00"},
      {tk::VK_DOWN, {tk::ssShift}, "49.00"},
      {tk::VK_DOWN, {tk::ssCtrl}, "49.00"},
  };
  for (const ArrowKeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.Key == tk::VK_UP ? "Up" : "Down") + " shift " +
                 std::to_string(c.Shift.Bits()));
    edit->SetValue(50);
    keysSeen.clear();
    edit->Recenters = 0;
    tt::KeyPress(c.Key, c.Shift);
    EXPECT_EQ(edit->Text(), c.Text);
    EXPECT_EQ(keysSeen, std::vector<std::uint16_t>{0});
    EXPECT_TRUE(WholeTextSelected());
    tt::ProcessMessages();
    EXPECT_EQ(edit->Recenters, 1);
    EXPECT_EQ(edit->UpDown()->Position(), 50);
  }
}

// Guards against the control taking other keys: they move the caret as in any edit and reach
// OnKeyDown unchanged.
TEST_F(SpinEditKeys, OtherKeysAreTheEditsOwn) {
  edit->SetSelStart(2);
  const std::vector<std::pair<std::uint16_t, int>> cases = {
      {tk::VK_LEFT, 1}, {tk::VK_RIGHT, 2}, {tk::VK_HOME, 0}, {tk::VK_END, 5}};
  for (const auto& [key, caret] : cases) {
    keysSeen.clear();
    tt::KeyPress(key);
    EXPECT_EQ(keysSeen, std::vector<std::uint16_t>{key});
    EXPECT_EQ(edit->SelStart(), caret);
    EXPECT_EQ(edit->SelLength(), 0);
  }
  EXPECT_EQ(edit->Text(), "50.00");
  tt::ProcessMessages();
  EXPECT_EQ(edit->Recenters, 0);
}

// Guards against the first click being lost or reported the wrong way: the up-down starts at 1,
// the first down click moves it to 0 (btPrev), the posted re-centre puts it at 50, and from there
// the next click moves it to 51 (btNext).
TEST_F(SpinEditKeys, FirstDownClickFromOneThenRecenteredAt50) {
  ASSERT_EQ(edit->UpDown()->Position(), 1);
  const tk::TPoint down = ArrowPoint(tk::btPrev);
  tt::Click(down.X, down.Y);
  EXPECT_EQ(edit->UpDown()->Position(), 0);
  EXPECT_EQ(edit->Text(), "49.00");
  tt::ProcessMessages();
  EXPECT_EQ(edit->UpDown()->Position(), 50);

  const tk::TPoint up = ArrowPoint(tk::btNext);
  tt::Click(up.X, up.Y);
  EXPECT_EQ(edit->UpDown()->Position(), 51);
  EXPECT_EQ(edit->Text(), "50.00");
  tt::ProcessMessages();
  EXPECT_EQ(edit->UpDown()->Position(), 50);
}

// Guards against the wrong selection on entering: by Tab the whole text, by a click the caret
// where the click put it; with AutoSelect off nothing is selected on Tab.
TEST_F(SpinEditKeys, TabSelectsAllClickPlacesTheCaret) {
  Leave();
  tt::KeyPress(tk::VK_TAB);
  ASSERT_TRUE(edit->Focused());
  EXPECT_TRUE(WholeTextSelected());

  Leave();
  const tk::TPoint p = tt::ScreenPoint(*edit, 2, 8);
  tt::Click(p.X, p.Y);
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), 0);

  edit->SetAutoSelect(false);
  Leave();
  tt::KeyPress(tk::VK_TAB);
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0);
}

enum class Op {
  CutKey,
  CutShiftDelete,
  CutMessage,
  PasteKey,
  PasteShiftInsert,
  PasteMessage,
  CopyKey,
  Type,
  Undo
};

struct GateCase {
  bool EditorEnabled;
  bool ReadOnly;
  Op Operation;
  const char* Text;       // the text afterwards
  const char* Clipboard;  // the clipboard afterwards
};

const char* OpName(Op op) {
  switch (op) {
    case Op::CutKey:
      return "Ctrl+X";
    case Op::CutShiftDelete:
      return "Shift+Delete";
    case Op::CutMessage:
      return "WM_CUT";
    case Op::PasteKey:
      return "Ctrl+V";
    case Op::PasteShiftInsert:
      return "Shift+Insert";
    case Op::PasteMessage:
      return "WM_PASTE";
    case Op::CopyKey:
      return "Ctrl+C";
    case Op::Type:
      return "typing";
    case Op::Undo:
      return "typing, then Ctrl+Z";
  }
  return "";
}

// The text is "12.50", wholly selected; the clipboard holds "34". A cut that passes empties the
// text, which the strip's repaint reads back as 0 ("0.00").
std::vector<GateCase> GateCases() {
  std::vector<GateCase> cases;
  for (bool enabled : {false, true})
    for (bool readOnly : {false, true}) {
      const bool open = enabled && !readOnly;
      for (Op cut : {Op::CutKey, Op::CutShiftDelete, Op::CutMessage})
        cases.push_back({enabled, readOnly, cut, open ? "0.00" : "12.50", open ? "12.50" : "34"});
      for (Op paste : {Op::PasteKey, Op::PasteShiftInsert, Op::PasteMessage})
        cases.push_back({enabled, readOnly, paste, open ? "34" : "12.50", "34"});
      cases.push_back({enabled, readOnly, Op::CopyKey, "12.50", "12.50"});
      cases.push_back({enabled, readOnly, Op::Type, readOnly ? "12.50" : "7", "34"});
      cases.push_back({enabled, readOnly, Op::Undo, "12.50", "34"});
    }
  return cases;
}

// Guards against cut or paste getting past EditorEnabled or ReadOnly by any path (keys, the
// Shift keys, the messages themselves), and against the gate reaching copying, typing or undo.
TEST_F(SpinEditKeys, ClipboardGate) {
  for (const GateCase& c : GateCases()) {
    SCOPED_TRACE(std::string("EditorEnabled ") + (c.EditorEnabled ? "on" : "off") + ", ReadOnly " +
                 (c.ReadOnly ? "on" : "off") + ", " + OpName(c.Operation));
    edit->SetReadOnly(false);
    edit->SetValue(12.5);
    edit->SetEditorEnabled(c.EditorEnabled);
    edit->SetReadOnly(c.ReadOnly);
    edit->SetFocus();
    edit->SelectAll();
    tk::SetClipboardText("34");
    changes = 0;
    switch (c.Operation) {
      case Op::CutKey:
        tt::KeyPress('X', {tk::ssCtrl});
        break;
      case Op::CutShiftDelete:
        tt::KeyPress(tk::VK_DELETE, {tk::ssShift});
        break;
      case Op::CutMessage:
        edit->Perform(tk::WM_CUT);
        break;
      case Op::PasteKey:
        tt::KeyPress('V', {tk::ssCtrl});
        break;
      case Op::PasteShiftInsert:
        tt::KeyPress(tk::VK_INSERT, {tk::ssShift});
        break;
      case Op::PasteMessage:
        edit->Perform(tk::WM_PASTE);
        break;
      case Op::CopyKey:
        tt::KeyPress('C', {tk::ssCtrl});
        break;
      case Op::Type:
        tt::TypeText("7");
        break;
      case Op::Undo:
        tt::TypeText("7");
        tt::KeyPress('Z', {tk::ssCtrl});
        break;
    }
    EXPECT_EQ(edit->Text(), c.Text);
    EXPECT_EQ(tk::ClipboardText(), c.Clipboard);
    // A refused request fires nothing.
    if (std::string(c.Text) == "12.50" && c.Operation != Op::Undo) {
      EXPECT_EQ(changes, 0);
    }
  }
}

// Guards against ReadOnly or a closed clipboard gate stopping the steps: keys and arrows still
// change the value of a read-only control.
TEST_F(SpinEditKeys, ReadOnlyStillSteps) {
  edit->SetReadOnly(true);
  tt::KeyPress(tk::VK_UP);
  EXPECT_EQ(edit->Text(), "51.00");
  const tk::TPoint down = ArrowPoint(tk::btPrev);
  tt::Click(down.X, down.Y);
  EXPECT_EQ(edit->Text(), "50.00");
}

// The standard context menu's items with their enabled state: Cut and Paste follow the gate, the
// others the base edit's rules. Clicking a refused Paste item would do nothing, and it is shown
// disabled.
TEST_F(SpinEditKeys, ContextMenuShowsCutAndPasteAsTheGateAllows) {
  struct MenuCase {
    bool EditorEnabled;
    bool ReadOnly;
    std::vector<bool> Enabled;  // Undo, Cut, Copy, Paste, Delete, Select All
  };
  const std::vector<MenuCase> cases = {
      {false, false, {false, false, true, false, true, true}},
      {true, false, {false, true, true, true, true, true}},
      {false, true, {false, false, true, false, false, true}},
      {true, true, {false, false, true, false, false, true}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(std::string("EditorEnabled ") + (c.EditorEnabled ? "on" : "off") + ", ReadOnly " +
                 (c.ReadOnly ? "on" : "off"));
    edit->SetEditorEnabled(c.EditorEnabled);
    edit->SetReadOnly(c.ReadOnly);
    edit->SetValue(12.5);
    edit->SetFocus();
    edit->SelectAll();
    tk::SetClipboardText("34");
    const tk::TPoint p = tt::ScreenPoint(*edit, 20, 6);
    tt::Click(p.X, p.Y, tk::mbRight);
    tt::ProcessMessages();
    tk::TPopupMenu* menu = edit->StandardMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsOpen());
    std::vector<std::string> captions;
    std::vector<bool> enabled;
    for (int i = 0; i < menu->Items()->Count(); ++i) {
      const tk::TMenuItem* item = menu->Items()->Items(i);
      if (item->IsLine()) continue;
      captions.push_back(item->Caption());
      enabled.push_back(item->Enabled());
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
    EXPECT_EQ(enabled, c.Enabled);
    tt::KeyPress(tk::VK_ESCAPE);
    tt::ProcessMessages();
    EXPECT_FALSE(menu->IsOpen());
  }
}

}  // namespace
}  // namespace kelo::testing

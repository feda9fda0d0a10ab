// The designer's model on the headless backend: opening and saving (unchanged forms give the same
// bytes), errors that leave the open form alone, placing with unique names and containers,
// selection, keyboard moves and sizes, delete, clipboard text, undo and redo, and a spin edit that
// keeps its stored value whatever input reaches it at design time.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Designer.h"
#include "FormFile.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/controls/GroupBox.h"
#include "tk/controls/Panel.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Clipboard.h"

using namespace kelo::designer;
namespace tt = tk::testing;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

// The file is read in binary mode, so the text keeps its stored line endings and the byte-for-byte
// comparisons with FormText hold.
std::string ReadResource(const std::string& name) {
  std::ifstream in(std::string(KELO_RESOURCES_DIR) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The fixture builds its own class registry with the stock classes and the spin edit. Opened and
// pasted forms can only use classes registered there.
struct Designer : ::testing::Test {
  tt::HeadlessApp app;
  tk::TClassRegistry classes;
  std::unique_ptr<TDesigner> designer;
  int replaced = 0;

  void SetUp() override {
    tk::RegisterStockClasses(classes);
    classes.Register(kelo::TKeloSpinEdit::StaticClass());
    designer = std::make_unique<TDesigner>(classes, nullptr);
    // Counts how many times the designer replaced its form, so a test can see that undo rebuilds
    // the form rather than editing it in place.
    designer->OnFormReplaced = [this] { ++replaced; };
  }
  // Destroys the designer, and the designed form with it, while the registry and the headless app
  // still exist.
  void TearDown() override { designer.reset(); }
  tk::TForm& Form() { return *designer->DesignedForm(); }
  // dynamic_cast gives nullptr for a component that is not a control, so tests can compare the
  // result against nullptr.
  tk::TControl* Control(const std::string& name) {
    return dynamic_cast<tk::TControl*>(Form().FindComponent(name));
  }
  // The spin edit goes into whatever container ContainerAt finds under the point, with a zero-size
  // rectangle at that point.
  tk::TComponent* PlaceSpinEdit(int x, int y) {
    return designer->Place(kelo::TKeloSpinEdit::StaticClass(), designer->ContainerAt({x, y}),
                           tk::Bounds(x, y, 0, 0), false);
  }
};

TEST_F(Designer, SavingAnUnchangedFormGivesTheSameBytes) {
  const std::string text = ReadResource("Unit1.form");
  // Opening the text form and writing it straight back must give exactly the text that was read.
  designer->OpenForm(Bytes(text));
  EXPECT_EQ(designer->FormText(), text);
  EXPECT_EQ(designer->FormClassName(), "TForm1");
  // Showing it to edit it changes nothing either (its Position would place it elsewhere).
  Form().Show();
  tt::ProcessMessages();
  EXPECT_EQ(designer->FormText(), text);
  EXPECT_FALSE(designer->Modified());
  // The binary description, as kelo-form compiles it for the demo.
  const std::vector<std::uint8_t> binary = kelo::form::ToBinary(kelo::form::ParseForm(Bytes(text)));
  designer->OpenForm(binary);
  EXPECT_EQ(designer->FormBinary(), binary);
  EXPECT_EQ(designer->FormText(), text);
}

TEST_F(Designer, OpenErrorsKeepTheOpenForm) {
  designer->OpenForm(Bytes(ReadResource("Unit1.form")));
  tk::TForm* before = &Form();
  const std::string text = designer->FormText();
  struct Case {
    const char* form;
    const char* message;
  };
  // The cases cover four failures: an unregistered class, a property value of the wrong type, a
  // root that is not a form, and text cut off mid-property, whose error names a line.
  for (const Case& c : {
           Case{"object Form1: TForm1\n  object X1: TNoSuchThing\n  end\nend\n",
                "Class TNoSuchThing not found"},
           Case{"object Form1: TForm1\n  object E1: TKeloSpinEdit\n    MaxValue = 'big'\n  "
                "end\nend\n",
                "Invalid property value"},
           Case{"object Panel1: TPanel\nend\n", "is not a form class"},
           Case{"object Form1: TForm1\n  Left = \n", "line"},
       }) {
    // Reaching ADD_FAILURE means OpenForm accepted text that it should have refused.
    try {
      designer->OpenForm(Bytes(c.form));
      ADD_FAILURE() << c.form;
    } catch (const tk::EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // After each refusal, the same form object is still open and its text is unchanged.
    EXPECT_EQ(&Form(), before);
    EXPECT_EQ(designer->FormText(), text);
  }
  // Nothing half-built was left owned by anyone.
  EXPECT_EQ(Form().ComponentCount(), 3);
}

TEST_F(Designer, PlacedComponentsGetTheLowestFreeNameAndTheContainerUnderThePoint) {
  // A group box takes its name as its caption. The panel is then placed over the same rectangle.
  auto* box =
      designer->Place(tk::TGroupBox::StaticClass(), &Form(), tk::Bounds(100, 100, 120, 80), true);
  EXPECT_EQ(box->Name(), "GroupBox1");
  EXPECT_EQ(dynamic_cast<tk::TGroupBox*>(box)->Caption(), "GroupBox1");
  auto* panel =
      designer->Place(tk::TPanel::StaticClass(), &Form(), tk::Bounds(100, 100, 120, 80), true);
  EXPECT_EQ(panel->Name(), "Panel1");
  EXPECT_EQ(PlaceSpinEdit(8, 8)->Name(), "KeloSpinEdit1");
  // Inside the panel: the panel is the parent, the form the owner.
  tk::TComponent* inner = PlaceSpinEdit(110, 110);
  EXPECT_EQ(inner->Name(), "KeloSpinEdit2");
  EXPECT_EQ(dynamic_cast<tk::TControl*>(inner)->Parent(), panel);
  EXPECT_EQ(inner->Owner(), &Form());
  EXPECT_EQ(designer->Selection(), std::vector<tk::TComponent*>{inner});
  // Deleting the first edit frees its name, so the next placement reuses KeloSpinEdit1 rather than
  // taking KeloSpinEdit3.
  delete Control("KeloSpinEdit1");
  EXPECT_EQ(PlaceSpinEdit(8, 8)->Name(), "KeloSpinEdit1");
  // The indentation shows the nesting in the saved text: the panel is a child of the form (two
  // spaces) and the inner edit a child of the panel (four spaces).
  EXPECT_NE(designer->FormText().find("  object Panel1: TPanel\n"), std::string::npos);
  EXPECT_NE(designer->FormText().find("    object KeloSpinEdit2: TKeloSpinEdit\n"),
            std::string::npos);
}

TEST_F(Designer, ClickShiftClickAndRubberBand) {
  tk::TComponent* a = PlaceSpinEdit(8, 8);
  tk::TComponent* b = PlaceSpinEdit(8, 48);
  tk::TComponent* c = PlaceSpinEdit(8, 88);
  tk::TForm* form = &Form();
  using V = std::vector<tk::TComponent*>;
  struct Step {
    tk::TComponent* click;
    bool shift;
    V after;
  };
  designer->SetSelection({});
  // Shift-click toggles one component in or out: b goes in, c goes in, then b comes out. A plain
  // click on the form selects only the form. A shift-click on a then replaces the form rather than
  // joining it.
  for (const Step& s : {Step{a, false, V{a}}, Step{b, true, V{a, b}}, Step{c, true, V{a, b, c}},
                        Step{b, true, V{a, c}},
                        // A plain click on a selected control keeps the group (for dragging it).
                        Step{a, false, V{a, c}}, Step{b, false, V{b}}, Step{form, false, V{form}},
                        Step{a, true, V{a}}}) {
    designer->ClickSelect(s.click, s.shift);
    EXPECT_EQ(designer->Selection(), s.after);
  }
  // Rubber-band selection picks b and c, whose tops (48 and 88) lie in the rectangle's rows 40 to
  // 100, and leaves out a at 8. A rectangle that catches nothing falls back to selecting the form.
  designer->SelectInRect(form, tk::Rect(0, 40, 50, 100), false);
  EXPECT_EQ(designer->Selection(), (V{b, c}));
  designer->SelectInRect(form, tk::Rect(300, 300, 310, 310), false);
  EXPECT_EQ(designer->Selection(), V{form});
}

TEST_F(Designer, KeyboardMovesSizesDeletesAndUndoes) {
  auto* edit = dynamic_cast<tk::TControl*>(PlaceSpinEdit(16, 16));
  const int w = edit->Width();
  const int h = edit->Height();
  struct Step {
    std::uint16_t key;
    tk::TShiftState shift;
    tk::TRect bounds;
  };
  // Ctrl with an arrow moves the selection by one pixel, and Shift with an arrow resizes it by one
  // pixel. Each step is checked against the bounds that build up from the previous steps.
  for (const Step& s : {Step{tk::VK_RIGHT, {tk::ssCtrl}, tk::Bounds(17, 16, w, h)},
                        Step{tk::VK_DOWN, {tk::ssCtrl}, tk::Bounds(17, 17, w, h)},
                        Step{tk::VK_LEFT, {tk::ssShift}, tk::Bounds(17, 17, w - 1, h)},
                        Step{tk::VK_DOWN, {tk::ssShift}, tk::Bounds(17, 17, w - 1, h + 1)}}) {
    EXPECT_TRUE(designer->KeyCommand(s.key, s.shift));
    EXPECT_EQ(edit->BoundsRect(), s.bounds);
  }
  // A plain arrow key is not a design command, so KeyCommand reports it unhandled.
  EXPECT_FALSE(designer->KeyCommand(tk::VK_RIGHT, {}));
  EXPECT_TRUE(designer->KeyCommand(tk::VK_DELETE, {}));
  EXPECT_EQ(Control("KeloSpinEdit1"), nullptr);
  EXPECT_TRUE(designer->Selection().empty());
  // Undo rebuilds the form from the state before each step; the selection follows by name, and
  // a deleted control comes back selected.
  const int before = replaced;
  EXPECT_TRUE(designer->KeyCommand('Z', {tk::ssCtrl}));
  EXPECT_EQ(replaced, before + 1);
  ASSERT_NE(Control("KeloSpinEdit1"), nullptr);
  EXPECT_EQ(Control("KeloSpinEdit1")->BoundsRect(), tk::Bounds(17, 17, w - 1, h + 1));
  EXPECT_EQ(designer->Selection(), std::vector<tk::TComponent*>{Control("KeloSpinEdit1")});
  // Four undos reverse the four key steps and bring back the placed bounds (16, 16, w, h). One
  // more undo reverses the placement itself.
  for (int i = 0; i < 4; ++i) designer->Undo();
  EXPECT_EQ(Control("KeloSpinEdit1")->BoundsRect(), tk::Bounds(16, 16, w, h));
  EXPECT_EQ(designer->Selection(), std::vector<tk::TComponent*>{Control("KeloSpinEdit1")});
  designer->Undo();
  EXPECT_EQ(Control("KeloSpinEdit1"), nullptr);
  EXPECT_FALSE(designer->Modified());  // back at the new form
  // Ctrl+Y and Ctrl+Shift+Z both redo. The first redo replays the placement and the second replays
  // the Ctrl+Right move, giving (17, 16).
  EXPECT_TRUE(designer->KeyCommand('Y', {tk::ssCtrl}));
  EXPECT_TRUE(designer->KeyCommand('Z', {tk::ssCtrl, tk::ssShift}));
  EXPECT_EQ(Control("KeloSpinEdit1")->BoundsRect(), tk::Bounds(17, 16, w, h));
  EXPECT_TRUE(designer->Modified());
}

TEST_F(Designer, CopyAndPasteAsText) {
  auto* edit = dynamic_cast<kelo::TKeloSpinEdit*>(PlaceSpinEdit(16, 16));
  edit->SetMaxValue(50);
  // SetMaxValue changes the edit directly, behind the designer's back, so the designer is told
  // that the form changed.
  designer->NotifyModified();
  EXPECT_TRUE(designer->KeyCommand('C', {tk::ssCtrl}));
  const std::string copied = tk::ClipboardText();
  // rfind with position 0 only matches at the start, so this checks that the copied text begins
  // with the edit's block and its Left.
  EXPECT_EQ(copied.rfind("object KeloSpinEdit1: TKeloSpinEdit\n  Left = 16\n", 0), 0u) << copied;
  EXPECT_NE(copied.find("  MaxValue = 50.0\n"), std::string::npos) << copied;
  EXPECT_TRUE(designer->KeyCommand('V', {tk::ssCtrl}));
  // The pasted copy's name clashes with the original, so it is renamed to the lowest free number.
  auto* pasted = dynamic_cast<kelo::TKeloSpinEdit*>(Form().FindComponent("KeloSpinEdit2"));
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->MaxValue(), 50);
  EXPECT_EQ(designer->Selection(), std::vector<tk::TComponent*>{pasted});
  // Pasting what is not components changes nothing.
  const std::string text = designer->FormText();
  tk::SetClipboardText("Caption = 'x'");
  // Text that is not component blocks, or that names an unregistered class, makes paste throw and
  // leaves the form text as it was.
  EXPECT_THROW(designer->KeyCommand('V', {tk::ssCtrl}), tk::EReadError);
  tk::SetClipboardText("object A1: TNoSuchThing\nend\n");
  EXPECT_THROW(designer->KeyCommand('V', {tk::ssCtrl}), tk::EReadError);
  EXPECT_EQ(designer->FormText(), text);
  // Cut takes it away, paste brings it back under its own name.
  EXPECT_TRUE(designer->KeyCommand('X', {tk::ssCtrl}));
  EXPECT_EQ(Form().FindComponent("KeloSpinEdit2"), nullptr);
  EXPECT_TRUE(designer->KeyCommand('V', {tk::ssCtrl}));
  EXPECT_NE(Form().FindComponent("KeloSpinEdit2"), nullptr);
}

TEST_F(Designer, AlignAndTabOrder) {
  tk::TComponent* a = PlaceSpinEdit(16, 16);
  tk::TComponent* b = PlaceSpinEdit(40, 64);
  designer->SetSelection({a, b});
  // Aligning lefts moves b to a's left of 16. a is the first selected and stays put.
  designer->Align(TAlignCommand::Lefts);
  EXPECT_EQ(Control("KeloSpinEdit2")->Left(), 16);
  designer->SetSelection({b});
  designer->SetTabOrder(0);
  EXPECT_NE(designer->FormText().find("object KeloSpinEdit2: TKeloSpinEdit\n    Left = 16\n    "
                                      "Top = 64\n"),
            std::string::npos);
  // Giving b tab order 0 pushes a to 1.
  EXPECT_EQ(dynamic_cast<tk::TWinControl*>(b)->TabOrder(), 0);
  EXPECT_EQ(dynamic_cast<tk::TWinControl*>(a)->TabOrder(), 1);
  designer->ShiftTabOrder(1);
  EXPECT_EQ(dynamic_cast<tk::TWinControl*>(b)->TabOrder(), 1);
  // Shifting by -5 from 1 stops at 0 rather than going below.
  designer->ShiftTabOrder(-5);
  EXPECT_EQ(dynamic_cast<tk::TWinControl*>(b)->TabOrder(), 0);
  // Undo rebuilds the form, so the old pointer b is no longer used and the edit is looked up again
  // by name.
  designer->Undo();
  EXPECT_EQ(dynamic_cast<tk::TWinControl*>(Control("KeloSpinEdit2"))->TabOrder(), 1);
}

TEST_F(Designer, ASpinEditKeepsItsStoredValueWhateverInputReachesIt) {
  designer->OpenForm(
      Bytes("object Form1: TForm1\n  Left = 100\n  Top = 100\n  Width = 320\n  Height = 209\n"
            "  object KeloSpinEdit1: TKeloSpinEdit\n    Left = 16\n    Top = 16\n    Width = 217\n"
            "    Height = 28\n    MaxValue = 100.0\n    Value = 5.0\n  end\nend\n"));
  const std::string text = designer->FormText();
  Form().Show();
  tt::ProcessMessages();
  auto* edit = dynamic_cast<kelo::TKeloSpinEdit*>(Control("KeloSpinEdit1"));
  const std::string shown = edit->Text();
  // Input goes through the headless backend's real input path, so positions inside the edit are
  // turned into screen coordinates first.
  const tk::TPoint p = tt::ScreenPoint(*edit, 10, 10);
  tt::Click(p.X, p.Y);
  tt::TypeText("9");
  tt::KeyPress(tk::VK_UP);
  tt::KeyPress(tk::VK_TAB);
  // The arrow buttons and the gauge strip: a press held there would step or drag the value.
  const tk::TPoint arrow = tt::ScreenPoint(*edit, edit->Width() - 4, 4);
  tt::MouseDown(arrow.X, arrow.Y);
  // Holding the press for 1000 ms of test clock and then processing messages gives any repeat
  // timer on the arrow button time to fire.
  tt::AdvanceClock(1000);
  tt::ProcessMessages();
  tt::MouseUp(arrow.X, arrow.Y);
  // Two pixels above the edit's bottom edge lies the gauge strip. The press is dragged 50 pixels
  // to the right.
  const tk::TPoint gauge = tt::ScreenPoint(*edit, 100, edit->Height() - 2);
  tt::MouseDown(gauge.X, gauge.Y);
  tt::MouseMove(gauge.X + 50, gauge.Y);
  tt::MouseUp(gauge.X + 50, gauge.Y);
  tt::ProcessMessages();
  // After all of this input, the value, the shown text and the saved form must all match what was
  // opened.
  EXPECT_EQ(edit->Value(), 5);
  EXPECT_EQ(edit->Text(), shown);
  EXPECT_EQ(designer->FormText(), text);
}

}  // namespace

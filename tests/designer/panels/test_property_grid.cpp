// The object inspector's editors driven as a user drives them, through the headless backend's
// input: typing into a row's edit, drop-downs, set elements, the keyboard, errors refused with
// the reader's message; and the three panels around the demo's form rendered to a PNG.

#include <gtest/gtest.h>

#include "ComponentPalette.h"
#include "ComponentTree.h"
#include "PanelsFixture.h"
#include "PropertyGrid.h"
#include "PropertyText.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Label.h"
#include "tk/core/Messages.h"
#include "tk/window/Window.h"

namespace {

namespace tt = tk::testing;
using kelo::designer::ApplyPropertyText;
using kelo::designer::PropertyText;
using kelo::designer::TPropertyGrid;

struct InspectorFixture : panels_test::DemoFormFixture {
  tk::TForm* host = new tk::TForm(tk::Application);
  TPropertyGrid* inspector = new TPropertyGrid(host);
  int modified = 0;
  std::vector<std::string> errors;

  InspectorFixture() {
    host->SetBounds(400, 40, 300, 600);
    inspector->SetBounds(0, 0, 280, 560);
    inspector->SetParent(host);
    inspector->OnModified = [this] { ++modified; };
    inspector->OnError = [this](const std::string& m) { errors.push_back(m); };
    host->Show();
    tt::ProcessMessages();
  }

  // Clicks into the value column of the row, as a user starts editing it.
  void ClickValue(const std::string& path, const std::string& element = {}) {
    const int index = inspector->FindRow(path, element);
    ASSERT_GE(index, 0) << path;
    inspector->SetRowIndex(index);
    tt::ProcessMessages();
    const tk::TRect r = inspector->RowRect(index);
    const tk::TPoint p = tt::ScreenPoint(*inspector, inspector->Splitter() + 30, r.Top + 8);
    tt::Click(p.X, p.Y);
    tt::ProcessMessages();
  }

  tk::TEdit* Editor() const { return FindChild<tk::TEdit>(); }
  tk::TComboBox* Combo() const { return FindChild<tk::TComboBox>(); }
  template <class C>
  C* FindChild() const {
    for (int i = 0; i < inspector->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<C*>(inspector->Components(i))) return c;
    return nullptr;
  }
  // Clicking a drop-down list's value opens its list; the next item is chosen with the keys.
  void ChooseNext() {
    ASSERT_TRUE(Combo()->DroppedDown());
    tt::KeyPress(tk::VK_DOWN);
    tt::KeyPress(tk::VK_RETURN);
    tt::ProcessMessages();
    EXPECT_FALSE(Combo()->DroppedDown());
  }
  void Type(const std::string& text) {
    tt::KeyPress('A', {tk::ssCtrl});
    tt::TypeText(text);
    tt::KeyPress(tk::VK_RETURN);
    tt::ProcessMessages();
  }
};

struct TypedCase {
  const char* Path;
  const char* Typed;
  const char* Stored;  // as PropertyText gives it
  const char* Shown;   // in the edit afterwards
};

// Guards against an edit that does not reach the component, or reaches it by another way than
// the property's writer: each typed value, applied with Enter, is what the property then holds.
TEST_F(InspectorFixture, TypedValuesApplyWithEnter) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  inspector->SetSelection({spin});
  const TypedCase cases[] = {
      {"GuageHeight", "9", "9", "9"},
      {"Value", "42.5", "42.5", "42.5"},
      {"Increment", "0.25", "0.25", "0.25"},
      {"Precision", "3", "3", "3"},
      // Strings are typed as they stand; the quotes are the text form's.
      {"ValueUnit", "mm", "'mm'", "mm"},
      {"Left", "$20", "32", "32"},
      {"Hint", "it's", "'it''s'", "it's"},
      {"MaxValue", "1e3", "1000.0", "1000.0"},
  };
  int expectedModified = 0;
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.Path);
    ClickValue(c.Path);
    ASSERT_TRUE(Editor()->Visible());
    ASSERT_TRUE(Editor()->Focused());
    Type(c.Typed);
    EXPECT_EQ(PropertyText(*spin, c.Path), c.Stored);
    EXPECT_EQ(modified, ++expectedModified);
    EXPECT_EQ(Editor()->Text(), c.Shown);
  }
  EXPECT_EQ(spin->GuageHeight(), 9);
  EXPECT_EQ(spin->Left(), 32);
  EXPECT_EQ(spin->Text(), "42.500 mm");
  EXPECT_TRUE(errors.empty());
}

// Guards against an invalid value that changes the component or goes unreported: the reader's
// message is shown, the value stays, no modification is reported, and the edit keeps the text
// for correcting.
TEST_F(InspectorFixture, InvalidValueIsRefusedWithTheReadersMessage) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  inspector->SetSelection({spin});
  ClickValue("GuageHeight");
  Type("abc");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Error reading KeloSpinEdit1.GuageHeight: Invalid property value");
  EXPECT_EQ(spin->GuageHeight(), 5);
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(Editor()->Text(), "abc");
  ClickValue("MaxValue");
  Type("1.5x");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "Error reading KeloSpinEdit1.MaxValue: Invalid number");
  EXPECT_EQ(spin->MaxValue(), 100.0);
  EXPECT_EQ(modified, 0);
}

// Runs inside the message box's modal loop: notes the box's caption and text, then closes it.
// It posts itself until the box is open (the message loop may see it before the key that opens
// the box), a bounded number of times.
class TMessageBoxReader : public tk::TWinControl {
 public:
  using tk::TWinControl::TWinControl;
  std::string Caption, Text;
  int Tries = 0;
  void Start() { tk::PostMessage(Handle(), tk::WM_USER); }
  void Dispatch(tk::TMessage& message) override {
    if (message.Msg != tk::WM_USER) return tk::TWinControl::Dispatch(message);
    for (tk::TWinControl* window : tk::TopLevelWindows()) {
      auto* box = dynamic_cast<tk::TForm*>(window);
      if (!box || !box->Visible() || box->Caption() != "Object Inspector") continue;
      Caption = box->Caption();
      for (int i = 0; i < box->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<tk::TLabel*>(box->Components(i))) Text = label->Caption();
      tk::PostMessage(box->Handle(), tk::WM_CLOSE);
      return;
    }
    if (++Tries < 1000) Start();
  }
};

// Guards against a refusal shown nowhere: without a handler of its own, the inspector shows the
// reader's message in a message box, and the value stays.
TEST_F(InspectorFixture, RefusalIsShownInAMessageBox) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  inspector->OnError = nullptr;
  auto* reader = new TMessageBoxReader(host);
  reader->SetBounds(0, 0, 1, 1);
  reader->SetParent(host);
  inspector->SetSelection({spin});
  ClickValue("GuageHeight");
  tt::KeyPress('A', {tk::ssCtrl});
  tt::TypeText("abc");
  reader->Start();
  tt::KeyPress(tk::VK_RETURN);
  tt::ProcessMessages();
  EXPECT_EQ(reader->Caption, "Object Inspector");
  EXPECT_EQ(reader->Text, "Error reading KeloSpinEdit1.GuageHeight: Invalid property value");
  EXPECT_EQ(spin->GuageHeight(), 5);
  EXPECT_EQ(modified, 0);
}

// Guards against Escape applying the typed text instead of throwing it away.
TEST_F(InspectorFixture, EscapeRevertsTheEdit) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  inspector->SetSelection({spin});
  ClickValue("GuageHeight");
  tt::KeyPress('A', {tk::ssCtrl});
  tt::TypeText("77");
  tt::KeyPress(tk::VK_ESCAPE);
  tt::ProcessMessages();
  EXPECT_EQ(Editor()->Text(), "5");
  EXPECT_EQ(spin->GuageHeight(), 5);
  EXPECT_EQ(modified, 0);
}

// Guards against drop-downs that offer other names than the property takes, or do not apply
// the choice: enumerations, booleans, cursors and colours by name, a colour typed as a number.
TEST_F(InspectorFixture, DropDownsOfferNamesAndApplyTheChoice) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  inspector->SetSelection({spin});
  const int width = spin->Width();

  ClickValue("TrackBarOrientation");
  ASSERT_TRUE(Combo()->Visible());
  EXPECT_FALSE(Editor()->Visible());
  EXPECT_EQ(Combo()->Style(), tk::csDropDownList);
  EXPECT_EQ(Combo()->Items().Count(), 2);
  EXPECT_EQ(Combo()->Text(), "trHorizontal");
  ChooseNext();
  EXPECT_EQ(spin->TrackBarOrientation(), tk::trVertical);
  EXPECT_EQ(spin->Width(), width);
  EXPECT_EQ(modified, 1);

  ClickValue("EditorEnabled");
  EXPECT_EQ(Combo()->Text(), "False");
  ChooseNext();
  EXPECT_TRUE(spin->EditorEnabled());

  ClickValue("Cursor");
  EXPECT_GE(Combo()->Items().IndexOf("crHandPoint"), 0);
  EXPECT_EQ(Combo()->Text(), "crArrow");
  tt::KeyPress(tk::VK_ESCAPE);

  ClickValue("GuageEndColor");
  EXPECT_EQ(Combo()->Style(), tk::csDropDown);
  EXPECT_GE(Combo()->Items().IndexOf("clBtnFace"), 0);
  Type("$00FF00");
  EXPECT_EQ(spin->GuageEndColor(), tk::TColor(tk::clLime));
  EXPECT_EQ(PropertyText(*spin, "GuageEndColor"), "clLime");
  Type("$123456");
  EXPECT_EQ(PropertyText(*spin, "GuageEndColor"), "1193046");
  EXPECT_EQ(modified, 4);
  EXPECT_TRUE(errors.empty());
}

// Guards against a set or nested object that cannot be opened, or an element switched in the
// wrong place: Font opens with its +, Style opens, fsBold is switched on through its drop-down.
TEST_F(InspectorFixture, SetElementsAndFontPartsAreEditedInPlace) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  inspector->SetSelection({spin});
  const int font = inspector->FindRow("Font");
  ASSERT_GE(font, 0);
  EXPECT_EQ(inspector->FindRow("Font.Name"), -1);
  const tk::TPoint plus = tt::ScreenPoint(*inspector, 5, inspector->RowRect(font).Top + 8);
  tt::Click(plus.X, plus.Y);
  tt::ProcessMessages();
  ASSERT_GE(inspector->FindRow("Font.Name"), 0);
  inspector->SetExpanded(inspector->FindRow("Font.Style"), true);
  ClickValue("Font.Style", "fsBold");
  EXPECT_EQ(Combo()->Text(), "False");
  ChooseNext();
  EXPECT_TRUE(spin->Font().Style().Contains(tk::TFontStyle::fsBold));
  EXPECT_EQ(PropertyText(*spin, "Font.Style"), "[fsBold]");
  EXPECT_EQ(inspector->Rows()[static_cast<std::size_t>(inspector->FindRow("Font.Style"))].Value,
            "[fsBold]");
  ClickValue("Font.Name");
  Type("DejaVu Sans");
  EXPECT_EQ(spin->Font().Name(), "DejaVu Sans");
  EXPECT_EQ(modified, 2);
}

// Guards against keys that skip rows, stop on the section title, or leave the edit unapplied.
TEST_F(InspectorFixture, UpAndDownMoveBetweenRowsAndEnterEdits) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  inspector->SetSelection({spin});
  inspector->SetFocus();
  inspector->SetRowIndex(inspector->FindRow("Left"));
  tt::ProcessMessages();
  tt::KeyPress(tk::VK_DOWN);
  EXPECT_EQ(inspector->RowIndex(), inspector->FindRow("Top"));
  tt::KeyPress(tk::VK_RETURN);
  tt::ProcessMessages();
  ASSERT_TRUE(Editor()->Focused());
  tt::KeyPress('A', {tk::ssCtrl});
  tt::TypeText("20");
  // Moving on applies what was typed, as leaving a row in the classic inspector does.
  tt::KeyPress(tk::VK_UP);
  tt::ProcessMessages();
  EXPECT_EQ(spin->Top(), 20);
  EXPECT_EQ(inspector->RowIndex(), inspector->FindRow("Left"));
  EXPECT_TRUE(Editor()->Focused());
  // The last property row leads over the "Events" title to the first event.
  const auto& rows = inspector->Rows();
  int header = 0;
  while (rows[static_cast<std::size_t>(header)].Kind != kelo::designer::TRowKind::Header) ++header;
  inspector->SetRowIndex(header - 1);
  inspector->SetFocus();
  tt::KeyPress(tk::VK_DOWN);
  EXPECT_EQ(inspector->RowIndex(), header + 1);
  EXPECT_FALSE(Editor()->Visible());
  EXPECT_FALSE(Combo()->Visible());
}

// Guards against a column line that does not follow the pointer, or leaves the editor behind.
TEST_F(InspectorFixture, SplitterDragsTheColumnLine) {
  inspector->SetSelection({Edit("KeloSpinEdit1")});
  ClickValue("GuageHeight");
  const int before = inspector->Splitter();
  const tk::TPoint at = tt::ScreenPoint(*inspector, before, 4);
  tt::MouseDown(at.X, at.Y);
  tt::MouseMove(at.X + 40, at.Y + 100);
  tt::MouseUp(at.X + 40, at.Y + 100);
  tt::ProcessMessages();
  EXPECT_EQ(inspector->Splitter(), before + 40);
  EXPECT_EQ(Editor()->Left(), before + 41);
  // Never so far that a column disappears.
  tt::MouseDown(at.X + 40, at.Y);
  tt::MouseMove(at.X + 1000, at.Y);
  tt::MouseUp(at.X + 1000, at.Y);
  EXPECT_LT(inspector->Splitter(), inspector->Width() - 20);
  EXPECT_EQ(Edit("KeloSpinEdit1")->GuageHeight(), 5);
}

// Guards against a change applied to one component of a multiple selection only.
TEST_F(InspectorFixture, MultipleSelectionChangesEveryComponent) {
  inspector->SetSelection({Edit("KeloSpinEdit1"), Edit("KeloSpinEdit3")});
  ClickValue("GuageHeight");
  Type("7");
  EXPECT_EQ(Edit("KeloSpinEdit1")->GuageHeight(), 7);
  EXPECT_EQ(Edit("KeloSpinEdit3")->GuageHeight(), 7);
  EXPECT_EQ(Edit("KeloSpinEdit2")->GuageHeight(), 5);
  EXPECT_EQ(modified, 1);
}

// Guards against a selection that outlives its component.
TEST_F(InspectorFixture, FreedComponentLeavesTheSelection) {
  inspector->SetSelection({Edit("KeloSpinEdit1"), Edit("KeloSpinEdit2")});
  delete Edit("KeloSpinEdit1");
  ASSERT_EQ(inspector->Selection().size(), 1u);
  EXPECT_EQ(inspector->Selection()[0], Edit("KeloSpinEdit2"));
  tt::ProcessMessages();
}

// The three panels around the demo's form, a spin edit selected: rendered for people to look
// at, and the bold value of a stored property checked against the same text drawn plain.
TEST_F(InspectorFixture, PanelsAroundTheDemoFormRender) {
  host->SetBounds(0, 0, 760, 660);
  auto* palette = new kelo::designer::TComponentPalette(host);
  palette->SetBounds(0, 0, 720, 36);
  palette->SetParent(host);
  auto* tree = new kelo::designer::TComponentTree(host);
  tree->SetBounds(0, 40, 200, 556);
  tree->SetParent(host);
  inspector->SetBounds(440, 40, 300, 580);
  palette->SetPageIndex(0);
  tree->SetRoot(form);
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit2");
  tree->SetSelection({spin});
  inspector->SetSelection({spin});
  inspector->SetExpanded(inspector->FindRow("Font"), true);
  inspector->SetRowIndex(inspector->FindRow("TrackBarOrientation"));
  tt::ProcessMessages();
  tt::SavePng(*host, "designer_panels.png");
  // The same text "2" twice: TabOrder 2 differs from its default (bold), Precision 2 is its
  // default (plain). Bold strokes are wider, so the bold value has more ink.
  spin->SetTabOrder(2);
  inspector->RefreshValues();
  inspector->SetRowIndex(inspector->FindRow("GuageHeight"));
  tt::ProcessMessages();
  auto ink = [&](const std::string& path) {
    const tk::TRect r = inspector->RowRect(inspector->FindRow(path));
    EXPECT_GE(r.Top, 0) << path;
    EXPECT_LE(r.Bottom, inspector->ClientHeight()) << path;
    const tk::TColor background = tt::PixelAt(*inspector, inspector->Splitter() + 60, r.Top + 2);
    int n = 0;
    for (int y = r.Top; y < r.Bottom - 1; ++y)
      for (int x = inspector->Splitter() + 2; x < inspector->Splitter() + 40; ++x)
        n += tt::PixelAt(*inspector, x, y) != background;
    return n;
  };
  ASSERT_EQ(PropertyText(*spin, "TabOrder"), "2");
  ASSERT_EQ(PropertyText(*spin, "Precision"), "2");
  EXPECT_GT(ink("TabOrder"), ink("Precision"));
  EXPECT_GT(ink("Precision"), 0);
}

}  // namespace

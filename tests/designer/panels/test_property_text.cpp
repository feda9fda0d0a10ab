// Property values as text: every kind of property shows the text form's own spelling, valid
// text sets the value through the property's writer, and invalid text gives the reader's
// message and changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormTestClasses.h"
#include "PanelsFixture.h"
#include "PropertyText.h"
#include "tk/controls/Label.h"

namespace {

using kelo::designer::ApplyPropertyText;
using kelo::designer::PropertyText;
using kelo::designer::StringLiteral;

struct PropertyTextFixture : ::testing::Test {
  tk::testing::HeadlessApp app;
  tk::TForm* form = new tk::TForm(tk::Application);
  formtest::TTestEdit* edit = new formtest::TTestEdit(form);
  std::vector<std::string> log;

  PropertyTextFixture() {
    form->SetName("Form1");
    edit->SetName("E");
    edit->SetParent(form);
  }
};

struct ValidCase {
  const char* Path;
  const char* Text;
  const char* Shown;  // what PropertyText gives after the change
};

// Guards against a kind that the inspector sets differently from how a form reads it: each
// text is taken as the reader takes it and shown back as the writer writes it.
TEST_F(PropertyTextFixture, ValidTextSetsTheValueOfEveryKind) {
  const ValidCase cases[] = {
      {"Count", "42", "42"},
      {"Count", "$10", "16"},
      {"Count", "-7", "-7"},
      {"Big", "5000000000", "5000000000"},
      {"Ratio", "1.5", "1.5"},
      {"Ratio", "2", "2.0"},
      {"Ratio", "1E3", "1000.0"},
      {"Label", "'hello'", "'hello'"},
      {"Label", "'it''s'", "'it''s'"},
      {"Label", "'caf'#233", "'caf'#233"},
      {"Kind", "tkTwo", "tkTwo"},
      {"Kind", "TKTHREE", "tkThree"},
      {"Flags", "[sfA, sfC]", "[sfA, sfC]"},
      {"Flags", "[]", "[]"},
      {"Checked", "True", "True"},
      {"Checked", "false", "False"},
      {"Shade", "clRed", "clRed"},
      {"Shade", "255", "clRed"},
      {"Shade", "$123456", "1193046"},
      {"Shade", "clBtnFace", "clBtnFace"},
      {"Cursor", "crHandPoint", "crHandPoint"},
      {"Cursor", "-2", "crArrow"},
      {"Font.Name", "'Arial'", "'Arial'"},
      {"Font.Style", "[fsBold, fsItalic]", "[fsBold, fsItalic]"},
      {"Font.Color", "clNavy", "clNavy"},
      {"Font.Charset", "ANSI_CHARSET", "ANSI_CHARSET"},
      {"font.height", "-13", "-13"},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " = " + c.Text);
    EXPECT_EQ(ApplyPropertyText(*edit, c.Path, c.Text), "");
    EXPECT_EQ(PropertyText(*edit, c.Path), c.Shown);
  }
  EXPECT_EQ(edit->Count(), -7);
  EXPECT_EQ(edit->Big(), 5000000000);
  EXPECT_EQ(edit->Kind(), formtest::tkThree);
  EXPECT_EQ(edit->Shade(), tk::TColor(tk::clBtnFace));
  EXPECT_TRUE(edit->Font().Style().Contains(tk::TFontStyle::fsItalic));
  EXPECT_EQ(edit->Font().Height(), -13);
}

// Guards against a typed string that the reader would read back as another text.
TEST_F(PropertyTextFixture, StringLiteralsReadBackAsTyped) {
  for (const char* text : {"", "plain", "it's", "''", "caf\xC3\xA9", "tab\there", "a 'b' c"}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(ApplyPropertyText(*edit, "Label", StringLiteral(text)), "");
    EXPECT_EQ(edit->Label(), text);
  }
  EXPECT_EQ(StringLiteral("it's"), "'it''s'");
}

struct InvalidCase {
  const char* Path;
  const char* Text;
  const char* Message;
};

// Guards against a refused value that still reaches a writer, or a message other than the
// reader's: no writer runs (the class logs every writer call) and the value stays.
TEST_F(PropertyTextFixture, InvalidTextGivesTheReadersMessageAndChangesNothing) {
  const InvalidCase cases[] = {
      {"Count", "abc", "Error reading E.Count: Invalid property value"},
      {"Count", "1.5", "Error reading E.Count: Invalid property value"},
      {"Count", "", "Error reading E.Count: Invalid property value"},
      {"Count", "99999999999999999999", "Error reading E.Count: Integer out of range"},
      {"Ratio", "'x'", "Error reading E.Ratio: Invalid property value"},
      {"Ratio", "1.5x", "Error reading E.Ratio: Invalid number"},
      {"Label", "'open", "Error reading E.Label: Unterminated string"},
      {"Label", "42", "Error reading E.Label: Invalid property value"},
      {"Kind", "tkFour", "Error reading E.Kind: Invalid property value"},
      {"Flags", "[sfD]", "Error reading E.Flags: Invalid property value"},
      {"Flags", "sfA", "Error reading E.Flags: Invalid property value"},
      {"Checked", "1", "Error reading E.Checked: Invalid property value"},
      {"Shade", "clNoSuchColour", "Error reading E.Shade: Invalid property value"},
      {"Cursor", "crNoSuchCursor", "Error reading E.Cursor: Invalid property value"},
      {"Font.Style", "[fsWide]", "Error reading E.Font.Style: Invalid property value"},
      {"Font", "'Arial'", "Error reading E.Font: Invalid property value"},
      {"OnChange", "Handler", "Error reading E.OnChange: Invalid property value"},
      {"NoSuch", "1", "Error reading E.NoSuch: Property NoSuch does not exist"},
      // A second value smuggled in after a line break is not read as a property of its own.
      {"Count", "1\n  Label = 'x'", "Error reading E.Count: Invalid property value"},
  };
  const std::vector<std::string> paths = {"Count",   "Ratio", "Label",  "Kind",      "Flags",
                                          "Checked", "Shade", "Cursor", "Font.Style"};
  std::vector<std::string> before;
  for (const std::string& p : paths) before.push_back(PropertyText(*edit, p));
  edit->Log = &log;
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " = " + c.Text);
    EXPECT_EQ(ApplyPropertyText(*edit, c.Path, c.Text), c.Message);
  }
  edit->Log = nullptr;
  EXPECT_TRUE(log.empty()) << log.front();
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(PropertyText(*edit, paths[i]), before[i]) << paths[i];
}

// Guards against a component reference set by anything but a name of the form: the form's
// components and the form itself are found, nil or nothing clears, an unknown name is refused
// with the reader's message.
TEST_F(PropertyTextFixture, ReferencesNameComponentsOfTheForm) {
  auto* label = new tk::TLabel(form);
  label->SetName("Label1");
  EXPECT_EQ(PropertyText(*label, "FocusControl"), "");
  EXPECT_EQ(ApplyPropertyText(*label, "FocusControl", "E"), "");
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(PropertyText(*label, "FocusControl"), "E");
  EXPECT_EQ(ApplyPropertyText(*label, "FocusControl", "Nobody"),
            "Error reading Label1.FocusControl: Invalid property value: Nobody");
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(ApplyPropertyText(*label, "FocusControl", "Label1"),
            "Error reading Label1.FocusControl: Invalid class typecast");
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(ApplyPropertyText(*label, "FocusControl", "nil"), "");
  EXPECT_EQ(label->FocusControl(), nullptr);
  EXPECT_EQ(ApplyPropertyText(*label, "FocusControl", "E"), "");
  EXPECT_EQ(ApplyPropertyText(*label, "FocusControl", ""), "");
  EXPECT_EQ(label->FocusControl(), nullptr);
}

// Guards against a name change that breaks the form's rule of unique names.
TEST_F(PropertyTextFixture, NameKeepsNamesUnique) {
  auto* other = new formtest::TTestEdit(form);
  other->SetName("Other");
  EXPECT_EQ(ApplyPropertyText(*other, "Name", "'E'"),
            "Error reading Other.Name: A component named E already exists");
  EXPECT_EQ(other->Name(), "Other");
  EXPECT_EQ(ApplyPropertyText(*other, "Name", "'Second'"), "");
  EXPECT_EQ(other->Name(), "Second");
}

using SpinEditText = panels_test::DemoFormFixture;

// Guards against floats shown other than the writer stores them, and against a change that
// does not go through the spin edit's own writer (its value is clamped to the range at once).
TEST_F(SpinEditText, FloatsAreShownAsStoredAndSetThroughTheWriter) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(PropertyText(*spin, "MaxValue"), "100.0");
  EXPECT_EQ(PropertyText(*spin, "Increment"), "1.0");
  EXPECT_EQ(PropertyText(*spin, "Value"), "0.0");
  EXPECT_EQ(PropertyText(*spin, "TrackBarOrientation"), "trHorizontal");
  EXPECT_EQ(PropertyText(*spin, "GuageBeginColor"), "clHighlight");
  EXPECT_EQ(PropertyText(*spin, "Font"), "(Font)");
  EXPECT_EQ(PropertyText(*spin, "OnChange"), "");
  // The writer stores the double nearest 0.1 at extended precision, digit for digit.
  EXPECT_EQ(ApplyPropertyText(*spin, "Increment", "0.1"), "");
  EXPECT_EQ(PropertyText(*spin, "Increment"), "0.10000000000000000555");
  EXPECT_EQ(ApplyPropertyText(*spin, "Increment", "0.25"), "");
  EXPECT_EQ(PropertyText(*spin, "Increment"), "0.25");
  EXPECT_EQ(ApplyPropertyText(*spin, "Value", "12.5"), "");
  EXPECT_EQ(PropertyText(*spin, "Value"), "12.5");
  EXPECT_EQ(spin->Text(), "12.50");
  EXPECT_EQ(ApplyPropertyText(*spin, "GuageHeight", "9"), "");
  EXPECT_EQ(spin->GuageHeight(), 9);
  EXPECT_EQ(ApplyPropertyText(*spin, "TrackBarOrientation", "trVertical"), "");
  EXPECT_EQ(spin->TrackBarOrientation(), tk::trVertical);
}

}  // namespace

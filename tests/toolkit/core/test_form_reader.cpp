// Reading and writing components through their published properties: round trips with the
// toolkit's classes, stored rules and storage order, csLoading and Loaded, published fields,
// and malformed descriptions that must leave nothing behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormTestClasses.h"
#include "tk/app/Application.h"
#include "tk/core/FormBinary.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
using namespace formtest;

class FormReaderTest : public ::testing::Test {
 protected:
  tk::testing::HeadlessApp app;
  TClassRegistry classes = TestClasses();

  std::vector<std::string> Names(const TFormNode& node) {
    std::vector<std::string> names;
    for (const TFormProperty& p : node.Properties) names.push_back(p.Name);
    return names;
  }
  std::vector<std::uint8_t> Binary(TComponent& root) {
    TMemoryStream s;
    WriteComponent(s, root);
    return s.Bytes();
  }
};

// Guards against properties written out of storage order or against their stored rules.
TEST_F(FormReaderTest, DefaultEditWritesOnlyWhatItsRulesStore) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* edit = new TTestEdit(&form);
  edit->SetName("Edit1");
  edit->SetParent(&form);
  const TFormNode node = DescribeComponent(form);
  ASSERT_EQ(node.Children.size(), 1u);
  // Left..Height always; Cursor because the edit's constructor made it crIBeam; Checked is an
  // ordinal without a default; the font follows the parent, so no Font.*.
  EXPECT_EQ(Names(node.Children[0]),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Cursor", "Checked"}));
  EXPECT_EQ(node.Children[0].Properties[4].Value, IdentValue("crIBeam"));
  EXPECT_EQ(node.Children[0].Properties[5].Value, BoolValue(false));
}

// Guards against a kind that does not survive write -> read, and against values written in a
// wider type than needed or by number where they have a name.
TEST_F(FormReaderTest, RoundTripOfEveryKind) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  form.SetCaption("Caf\xC3\xA9");
  form.SetPosition(poScreenCenter);
  auto* panel = new TPanel(&form);
  panel->SetName("Panel1");
  panel->SetParent(&form);
  panel->SetBevelOuter(bvLowered);
  auto* edit = new TTestEdit(&form);
  edit->SetName("Edit1");
  edit->SetParent(panel);
  edit->SetBounds(3, 4, 150, 30);
  edit->SetCount(-200);
  edit->SetBig(std::int64_t{1} << 40);
  edit->SetRatio(2.0 / 3.0);
  edit->SetLabel(std::string(300, 'z'));
  edit->SetKind(tkThree);
  edit->SetFlags(0b101);
  edit->SetChecked(true);
  edit->SetShade(clBtnFace);
  edit->Font().SetHeight(-20);
  edit->Font().SetStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
  edit->Font().SetColor(0x123456);
  auto* track = new TTrackBar(&form);
  track->SetName("TrackBar1");
  track->SetParent(&form);
  track->SetOrientation(trVertical);
  track->SetPosition(5);

  const std::vector<std::uint8_t> bytes = Binary(form);
  TCustomMemoryStream in(bytes);
  const TFormNode node = ReadBinaryForm(in);
  const TFormNode& e = node.Children.at(0).Children.at(0);
  auto value = [&](const std::string& name) {
    for (const TFormProperty& p : e.Properties)
      if (p.Name == name) return p.Value;
    ADD_FAILURE() << name << " not stored";
    return TFormValue{};
  };
  EXPECT_EQ(value("Count").Type, TValueType::vaInt16);
  EXPECT_EQ(value("Big").Type, TValueType::vaInt64);
  EXPECT_EQ(value("Ratio").Type, TValueType::vaExtended);
  EXPECT_EQ(value("Label").Type, TValueType::vaLString);
  EXPECT_EQ(value("Kind"), IdentValue("tkThree"));
  EXPECT_EQ(value("Flags"), SetValue({"sfA", "sfC"}));
  EXPECT_EQ(value("Shade"), IdentValue("clBtnFace"));
  EXPECT_EQ(value("Font.Charset"), IdentValue("DEFAULT_CHARSET"));
  EXPECT_EQ(value("Font.Color").Type, TValueType::vaInt32);
  EXPECT_EQ(value("Font.Height"), IntegerValue(-20));
  EXPECT_EQ(value("Font.Style"), SetValue({"fsBold", "fsUnderline"}));
  EXPECT_EQ(node.Properties.at(4).Name, "Caption");
  EXPECT_EQ(node.Properties.at(4).Value.Type, TValueType::vaUTF8String);

  TTestForm copy(nullptr);
  ReadComponent(node, copy, classes);
  EXPECT_EQ(copy.Name(), "Form1");
  EXPECT_EQ(copy.Caption(), "Caf\xC3\xA9");
  EXPECT_EQ(copy.Position(), poScreenCenter);
  ASSERT_TRUE(copy.Panel1 && copy.Edit1 && copy.TrackBar1);
  EXPECT_EQ(copy.Edit1->Parent(), copy.Panel1);
  EXPECT_EQ(copy.Edit1->Owner(), &copy);
  EXPECT_EQ(copy.Panel1->BevelOuter(), bvLowered);
  EXPECT_EQ(copy.Edit1->BoundsRect(), (TRect{3, 4, 153, 34}));
  EXPECT_EQ(copy.Edit1->Count(), -200);
  EXPECT_EQ(copy.Edit1->Big(), std::int64_t{1} << 40);
  EXPECT_EQ(copy.Edit1->Ratio(), 2.0 / 3.0);
  EXPECT_EQ(copy.Edit1->Label(), std::string(300, 'z'));
  EXPECT_EQ(copy.Edit1->Kind(), tkThree);
  EXPECT_EQ(copy.Edit1->Flags(), 0b101);
  EXPECT_TRUE(copy.Edit1->Checked());
  EXPECT_EQ(copy.Edit1->Shade(), clBtnFace);
  EXPECT_EQ(copy.Edit1->Font().Height(), -20);
  EXPECT_EQ(copy.Edit1->Font().Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  EXPECT_EQ(copy.Edit1->Font().Color(), 0x123456u);
  EXPECT_EQ(copy.TrackBar1->Orientation(), trVertical);
  EXPECT_EQ(copy.TrackBar1->Position(), 5);
  EXPECT_FALSE(copy.Edit1->HasState(csLoading) || copy.Edit1->HasState(csReading));
  // Written again, the copy gives the same bytes, also by way of the text form.
  EXPECT_EQ(Binary(copy), bytes);
  TMemoryStream again;
  WriteBinaryForm(ReadTextForm(WriteTextForm(node)), again);
  EXPECT_EQ(again.Bytes(), bytes);
}

// Guards against a reader that is strict about the integer width or refuses a number for a
// float: every value type a kind can take is accepted.
TEST_F(FormReaderTest, AcceptsEveryValueTypeOfAKind) {
  TTestForm form(nullptr);
  ReadComponent(ReadTextForm("object F: TTestForm\n"
                             "  object Edit1: TTestEdit\n"
                             "    Count = 5\n"
                             "    Big = 7\n"
                             "    Ratio = 3\n"
                             "    Shade = 255\n"
                             "    Cursor = -21\n"
                             "    Checked = True\n"
                             "    Label = 'x' + #8364\n"
                             "  end\n"
                             "end"),
                form, classes);
  EXPECT_EQ(form.Edit1->Count(), 5);
  EXPECT_EQ(form.Edit1->Big(), 7);
  EXPECT_EQ(form.Edit1->Ratio(), 3.0);
  EXPECT_EQ(form.Edit1->Shade(), 255u);
  EXPECT_EQ(form.Edit1->Cursor(), crHandPoint);
  EXPECT_EQ(form.Edit1->Label(), "x\xE2\x82\xAC");
  ReadComponent(ReadTextForm("object F: TTestForm\n  Color = clRed\nend"), form, classes);
  EXPECT_EQ(form.Color(), clRed);
}

// Guards against writers that run outside csLoading, or Loaded before the whole tree is read.
TEST_F(FormReaderTest, CsLoadingDuringTheReadAndLoadedAfter) {
  std::vector<std::string> log;
  TTestForm form(nullptr);
  TFormNode node = ReadTextForm(
      "object F: TTestForm\n"
      "  object Edit1: TTestEdit\n    Count = 1\n    Label = 'a'\n  end\n"
      "  object Edit2: TTestEdit\n    Kind = tkTwo\n  end\n"
      "end");
  // The log is attached by the first property writer of each edit: hook the factory instead.
  TClassRegistry logging = classes;
  static std::vector<std::string>* sLog = nullptr;
  sLog = &log;
  static const TClassInfo logged("TTestEdit", &TTestEdit::StaticClass(), [](TComponent* owner) {
    auto* e = new TTestEdit(owner);
    e->Log = sLog;
    return e;
  });
  logging.Register(logged);
  ReadComponent(node, form, logging);
  EXPECT_EQ(log, (std::vector<std::string>{"Count:1", "Label:1", "Kind:1", "Edit1.Loaded:1",
                                           "Edit2.Loaded:1"}));
  EXPECT_FALSE(form.HasState(csLoading));
  EXPECT_FALSE(form.Edit1->HasState(csLoading));
  sLog = nullptr;
  form.Edit1->Log = nullptr;
  static_cast<TTestEdit*>(form.FindComponent("Edit2"))->Log = nullptr;
}

struct BadForm {
  const char* Name;
  const char* Text;
  const char* Error;
};

// Guards against half-read forms left behind and against errors that do not say where: the
// form keeps no component and no bound field; the sanitizer build checks that nothing leaks.
TEST_F(FormReaderTest, MalformedDescriptionsLeaveNothingBehind) {
  const char* head =
      "object Form1: TTestForm\n"
      "  object Panel1: TPanel\n"
      "    object Edit1: TTestEdit\n"
      "      Count = 3\n"
      "    end\n"
      "  end\n";
  const BadForm cases[] = {
      {"unknown class", "  object Foo1: TFoo\n  end\nend",
       "Error reading Form1.Foo1: Class TFoo not found (at line 7, column 3)"},
      {"unknown property", "  object KeloSpinEdit1: TTestEdit\n    Foo = 1\n  end\nend",
       "Error reading Form1.KeloSpinEdit1.Foo: Property Foo does not exist (at line 8, column 5)"},
      {"unknown nested property", "  object E: TTestEdit\n    Font.Width = 1\n  end\nend",
       "Error reading Form1.E.Font.Width: Property Font.Width does not exist (at line 8, column "
       "5)"},
      {"string for integer", "  object E: TTestEdit\n    Count = 'many'\n  end\nend",
       "Error reading Form1.E.Count: Invalid property value (at line 8, column 5)"},
      {"unknown enum name", "  object E: TTestEdit\n    Kind = tkFour\n  end\nend",
       "Error reading Form1.E.Kind: Invalid property value (at line 8, column 5)"},
      {"unknown set element", "  object E: TTestEdit\n    Flags = [sfA, sfZ]\n  end\nend",
       "Error reading Form1.E.Flags: Invalid property value (at line 8, column 5)"},
      {"unknown colour", "  object E: TTestEdit\n    Shade = clPlaid\n  end\nend",
       "Error reading Form1.E.Shade: Invalid property value (at line 8, column 5)"},
      {"float for boolean", "  object E: TTestEdit\n    Checked = 1.5\n  end\nend",
       "Error reading Form1.E.Checked: Invalid property value (at line 8, column 5)"},
      {"duplicate name", "  object Edit1: TTestEdit\n  end\nend",
       "Error reading Form1.Edit1: A component named Edit1 already exists (at line 7, column 3)"},
      {"field of another class", "  object TrackBar1: TPanel\n  end\nend",
       "Error reading Form1.TrackBar1: Invalid class typecast (at line 7, column 3)"},
      {"event", "  object E: TTestEdit\n    OnChange = Edit1Change\n  end\nend",
       "Error reading Form1.E.OnChange: Invalid property value (at line 8, column 5)"},
  };
  for (const BadForm& c : cases) {
    TTestForm form(nullptr);
    try {
      ReadComponent(ReadTextForm(std::string(head) + c.Text), form, classes);
      ADD_FAILURE() << c.Name << ": no exception";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.Name;
    }
    EXPECT_EQ(form.ComponentCount(), 0) << c.Name;
    EXPECT_EQ(form.ControlCount(), 0) << c.Name;
    EXPECT_EQ(form.Panel1, nullptr) << c.Name;
    EXPECT_EQ(form.Edit1, nullptr) << c.Name;
    EXPECT_FALSE(form.HasState(csLoading)) << c.Name;
  }
}

// Guards against an error message without the component or the byte offset in a binary form.
TEST_F(FormReaderTest, BinaryErrorsNameComponentAndOffset) {
  TTestForm form(nullptr);
  auto* edit = new TTestEdit(&form);
  edit->SetName("KeloSpinEdit1");
  edit->SetParent(&form);
  form.SetName("Form1");
  TFormNode node = DescribeComponent(form);
  node.Children[0].Properties.push_back({"Foo", IntegerValue(1), {}});
  delete edit;
  TMemoryStream s;
  WriteBinaryForm(node, s);
  s.SetPosition(0);
  try {
    ReadComponent(s, form, classes);
    FAIL() << "no exception";
  } catch (const EReadError& e) {
    const std::string text = e.what();
    EXPECT_EQ(text.rfind("Error reading Form1.KeloSpinEdit1.Foo: Property Foo does not exist (at "
                         "offset ",
                         0),
              0u)
        << text;
  }
  EXPECT_EQ(form.ComponentCount(), 0);
}

// Guards against CreateForm ignoring the stored description named after the form's class.
TEST_F(FormReaderTest, CreateFormReadsTheResourceNamedAfterTheClass) {
  Application->Classes().Register(TTestEdit::StaticClass());
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name(), "TestForm1");
  EXPECT_EQ(form->Caption(), "Stored form");
  EXPECT_EQ(form->Font().Height(), -13);
  ASSERT_TRUE(form->Panel1 && form->Edit1 && form->TrackBar1);
  EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
  EXPECT_EQ(form->Edit1->Count(), 300);
  EXPECT_EQ(form->Edit1->Label(),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  EXPECT_EQ(form->TrackBar1->Position(), 7);
  EXPECT_EQ(Application->MainForm(), form);
}

}  // namespace

namespace {

// Guards against a form that stores more or less than a designed form does, or in another
// order: the demo's Form1 properties, exactly.
TEST(FormWriter, FormStoresItsDesignedProperties) {
  tk::testing::HeadlessApp app;
  tk::TForm form(nullptr);
  form.SetName("Form1");
  form.SetBounds(359, 164, 320, 209);
  form.SetCaption("Form1");
  form.SetPosition(tk::poDefaultPosOnly);
  const tk::TFormNode node = tk::DescribeComponent(form);
  std::string text = tk::WriteTextForm(node);
  EXPECT_EQ(text,
            "object Form1: TForm\n"
            "  Left = 359\n"
            "  Top = 164\n"
            "  Width = 320\n"
            "  Height = 209\n"
            "  Caption = 'Form1'\n"
            "  Color = clBtnFace\n"
            "  Font.Charset = DEFAULT_CHARSET\n"
            "  Font.Color = clWindowText\n"
            "  Font.Height = -11\n"
            "  Font.Name = 'MS Sans Serif'\n"
            "  Font.Style = []\n"
            "  OldCreateOrder = False\n"
            "  Position = poDefaultPosOnly\n"
            "  PixelsPerInch = 96\n"
            "  TextHeight = 13\n"
            "end\n");
}

}  // namespace

namespace {

// Guards against property names matched by case ("left = 359" refused, as a hand-edited form
// has them) and against the writer echoing the reader's spelling instead of the registered one.
TEST(FormReaderCase, PropertyNamesAreReadWithoutRegardToCase) {
  tk::testing::HeadlessApp app;
  tk::TForm form(nullptr);
  tk::ReadComponent(tk::ReadTextForm("object Form1: TForm\n"
                                     "  left = 359\n"
                                     "  TOP = 164\n"
                                     "  wIdTh = 320\n"
                                     "  caption = 'Form1'\n"
                                     "  font.height = -11\n"
                                     "  FONT.NAME = 'MS Sans Serif'\n"
                                     "end\n"),
                    form, tk::Application->Classes());
  EXPECT_EQ(form.Left(), 359);
  EXPECT_EQ(form.Top(), 164);
  EXPECT_EQ(form.Width(), 320);
  EXPECT_EQ(form.Caption(), "Form1");
  EXPECT_EQ(form.Font().Height(), -11);
  const std::string text = tk::WriteTextForm(tk::DescribeComponent(form));
  for (const char* written : {"  Left = 359\n", "  Top = 164\n", "  Width = 320\n",
                              "  Caption = 'Form1'\n", "  Font.Height = -11\n"})
    EXPECT_NE(text.find(written), std::string::npos) << written << " missing from\n" << text;
  EXPECT_EQ(text.find("left"), std::string::npos) << text;
}

}  // namespace

// The text form format without any classes: the classic layout and literals, the binary <-> text
// round trip, the errors of malformed text, and the bound on the values either reader holds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FormBytes.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormBinary.h"
#include "tk/core/FormText.h"
#include "tk/core/FormTree.h"

using namespace tk;

namespace {

using namespace tk::testing;  // the bytes of FormBytes.h

// A tree with every value type that has a text form.
TFormNode EveryValueType() {
  TFormNode root;
  root.ClassName = "TForm1";
  root.Name = "Form1";
  auto add = [&](const std::string& name, TFormValue v) {
    root.Properties.push_back({name, std::move(v), {}});
  };
  add("I8", IntegerValue(-5));
  add("I16", IntegerValue(1000));
  add("I32", IntegerValue(-100000));
  add("I64", IntegerValue(1LL << 40));
  add("Ext", ExtendedValue(0.1L));
  add("ExtWhole", ExtendedValue(100));
  add("ExtTiny", ExtendedValue(-4.9406564584124654e-324));
  TFormValue single;
  single.Type = TValueType::vaSingle;
  single.Float = 0.25f;
  add("Single", single);
  TFormValue dbl;
  dbl.Type = TValueType::vaDouble;
  dbl.Float = 1.0 / 3.0;
  add("Double", dbl);
  TFormValue date;
  date.Type = TValueType::vaDate;
  date.Float = 45000.5;
  add("Date", date);
  TFormValue currency;
  currency.Type = TValueType::vaCurrency;
  currency.Int = -123456789;
  add("Money", currency);
  add("Text", StringValue("it's a \"test\"\twith tab"));
  add("Empty", StringValue(""));
  add("Long", StringValue(std::string(300, 'x')));
  add("Utf8", StringValue("Gr\xC3\xBC\xC3\x9F"
                          "e \xE2\x82\xAC \xF0\x9F\x98\x80"));
  add("Ident", IdentValue("clBtnFace"));
  add("No", BoolValue(false));
  add("Yes", BoolValue(true));
  TFormValue nil;
  nil.Type = TValueType::vaNil;
  add("Nothing", nil);
  add("Set", SetValue({"fsBold", "fsItalic"}));
  add("EmptySet", SetValue({}));
  TFormValue bin;
  bin.Type = TValueType::vaBinary;
  for (int i = 0; i < 40; ++i) bin.Str += static_cast<char>(i * 7);
  add("Data", bin);
  TFormValue list;
  list.Type = TValueType::vaList;
  list.Items = {StringValue("a"), IntegerValue(2), SetValue({"x"})};
  add("Items", list);
  add("Font.Height", IntegerValue(-11));
  TFormNode child;
  child.ClassName = "TPanel";
  child.Name = "Panel1";
  child.Flags = ffChildPos;
  child.ChildPos = 2;
  TFormNode grandchild;
  grandchild.ClassName = "TEdit";
  grandchild.Name = "Edit1";
  grandchild.Flags = ffInherited;
  child.Children.push_back(grandchild);
  root.Children.push_back(child);
  return root;
}

// Guards against text that loses a type or a bit: binary -> text -> binary is byte-identical.
TEST(FormText, BinaryTextBinaryIsByteIdentical) {
  const Bytes binary = ToBinary(EveryValueType());
  const std::string text = WriteTextForm(FromBinary(binary));
  EXPECT_EQ(ToBinary(ReadTextForm(text)), binary) << text;
  // The text of that tree is the text's fixed point.
  EXPECT_EQ(WriteTextForm(ReadTextForm(text)), text);
}

TEST(FormText, WritesTheClassicLayout) {
  TFormNode root;
  root.ClassName = "TForm1";
  root.Name = "Form1";
  root.Properties.push_back({"Caption", StringValue("Form1"), {}});
  root.Properties.push_back({"Font.Style", SetValue({}), {}});
  root.Properties.push_back({"Position", IdentValue("poDefaultPosOnly"), {}});
  root.Properties.push_back({"MaxValue", ExtendedValue(100), {}});
  TFormNode edit;
  edit.ClassName = "TKeloSpinEdit";
  edit.Name = "KeloSpinEdit1";
  edit.Properties.push_back({"EditorEnabled", BoolValue(false), {}});
  root.Children.push_back(edit);
  EXPECT_EQ(WriteTextForm(root),
            "object Form1: TForm1\n"
            "  Caption = 'Form1'\n"
            "  Font.Style = []\n"
            "  Position = poDefaultPosOnly\n"
            "  MaxValue = 100.0\n"
            "  object KeloSpinEdit1: TKeloSpinEdit\n"
            "    EditorEnabled = False\n"
            "  end\n"
            "end\n");
}

// Guards against the literal syntax being read differently from how it is written elsewhere.
TEST(FormText, ReadsClassicLiterals) {
  const TFormNode n = ReadTextForm(
      "object Form1: TForm1\n"
      "  A = 'it''s' + \n"
      "    #39'x'#$41\n"
      "  B = $FF\n"
      "  C = -$10\n"
      "  D = 1.5e2\n"
      "  E = 2.5s\n"
      "  F = 1.2345c\n"
      "  G = #8364\n"
      "  H = [ a ,b ]\n"
      "  I = ( 1 'two' )\n"
      "  J = { 0a FF }\n"
      "  k = true\n"
      "end");
  const auto& p = n.Properties;
  ASSERT_EQ(p.size(), 11u);
  EXPECT_EQ(p[0].Value.Str, "it's'xA");
  EXPECT_EQ(p[0].Value.Type, TValueType::vaString);
  EXPECT_EQ(p[1].Value.Int, 255);
  EXPECT_EQ(p[1].Value.Type, TValueType::vaInt16);
  EXPECT_EQ(p[2].Value.Int, -16);
  EXPECT_EQ(p[3].Value.Float, 150.0L);
  EXPECT_EQ(p[4].Value.Type, TValueType::vaSingle);
  EXPECT_EQ(p[5].Value.Type, TValueType::vaCurrency);
  EXPECT_EQ(p[5].Value.Int, 12345);
  EXPECT_EQ(p[6].Value.Type, TValueType::vaUTF8String);
  EXPECT_EQ(p[6].Value.Str, "\xE2\x82\xAC");
  EXPECT_EQ(p[7].Value.Names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p[8].Value.Items.size(), 2u);
  EXPECT_EQ(p[9].Value.Str, std::string("\x0A\xFF"));
  EXPECT_EQ(p[10].Value.Type, TValueType::vaTrue);
  EXPECT_EQ(p[10].Pos.Line, 13);
  EXPECT_EQ(p[10].Pos.Column, 3);
}

// Guards against the range check of a float type refusing its own largest value, as the text
// writer spells it (rounded up in its last digit).
TEST(FormText, LargestFloatsOfEachTypeReadBack) {
  const TFormNode n = ReadTextForm(
      "object Form1: TForm1\n"
      "  A = 3.4028235e+38s\n"
      "  B = -1.7976931348623157e+308f\n"
      "  C = 1.0e39\n"
      "end");
  ASSERT_EQ(n.Properties.size(), 3u);
  EXPECT_EQ(static_cast<float>(n.Properties[0].Value.Float), std::numeric_limits<float>::max());
  EXPECT_EQ(static_cast<double>(n.Properties[1].Value.Float), -std::numeric_limits<double>::max());
  EXPECT_EQ(n.Properties[2].Value.Type, TValueType::vaExtended);
}

struct MalformedText {
  const char* Name;
  const char* Text;
  const char* Error;
};

TEST(FormText, MalformedTextForms) {
  const MalformedText cases[] = {
      {"not an object", "thing Form1: TForm1\nend", "'object' expected (at line 1, column 1)"},
      {"no end", "object Form1: TForm1\n  Left = 1\n",
       "Error reading Form1: 'end' expected (at line 3, column 1)"},
      {"no equals", "object Form1: TForm1\n  Left 1\nend",
       "Error reading Form1.Left: '=' expected (at line 2, column 8)"},
      {"bad value", "object Form1: TForm1\n  Left = ;\nend",
       "Error reading Form1.Left: Invalid property value (at line 2, column 10)"},
      {"unterminated string", "object Form1: TForm1\n  Caption = 'abc\nend",
       "Error reading Form1.Caption: Unterminated string (at line 2, column 17)"},
      {"integer overflow", "object Form1: TForm1\n  Left = 99999999999999999999\nend",
       "Error reading Form1.Left: Integer out of range (at line 2, column 10)"},
      {"bad set", "object Form1: TForm1\n  Font.Style = [fsBold fsItalic]\nend",
       "Error reading Form1.Font.Style: ',' expected (at line 2, column 24)"},
      {"odd hex", "object Form1: TForm1\n  Data = {ABC}\nend",
       "Error reading Form1.Data: Hexadecimal digit expected (at line 2, column 14)"},
      {"property after child", "object Form1: TForm1\n  object P: TPanel\n  end\n  Left = 1\nend",
       "Error reading Form1: 'end' expected (at line 4, column 3)"},
      {"text after end", "object Form1: TForm1\nend\nx",
       "End of text expected (at line 3, column 1)"},
      {"dangling plus", "object Form1: TForm1\n  A = 'x' + 5\nend",
       "Error reading Form1.A: String expected (at line 2, column 13)"},
      {"char code", "object Form1: TForm1\n  A = #1114112\nend",
       "Error reading Form1.A: Character code out of range (at line 2, column 7)"},
      {"single beyond its range", "object Form1: TForm1\n  A = 1.0e39s\nend",
       "Error reading Form1.A: Invalid property value (at line 2, column 7)"},
      {"double beyond its range", "object Form1: TForm1\n  A = -2e308f\nend",
       "Error reading Form1.A: Invalid property value (at line 2, column 7)"},
      {"date beyond its range", "object Form1: TForm1\n  A = 1e400d\nend",
       "Error reading Form1.A: Invalid property value (at line 2, column 7)"},
  };
  for (const MalformedText& c : cases) {
    try {
      ReadTextForm(c.Text);
      ADD_FAILURE() << c.Name << ": no exception";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.Name;
    }
  }
}

// A form whose one property is a list of `items` one-character integers: a few bytes of input
// each, a whole value each in the tree.
std::string TextWithListOf(int items) {
  std::string text = "object Form1: TForm1\n  Data = (";
  for (int i = 0; i < items; ++i) text += "1 ";
  return text + ")\nend\n";
}

// Guards against memory out of all proportion to the input: a value costs the tree a hundred
// bytes or more however small it is in the file, so the readers count what they hold (the
// root and the property's list make two) and stop at the bound.
TEST(FormFormats, ValuesBeyondTheBoundAreRefused) {
  const int fits = tk::kMaxFormItems - 2;
  EXPECT_EQ(ReadTextForm(TextWithListOf(fits)).Properties.at(0).Value.Items.size(),
            static_cast<std::size_t>(fits));
  const std::string refused = "Error reading Form1.Data: Form too large: more than " +
                              std::to_string(tk::kMaxFormItems) + " values";
  try {
    ReadTextForm(TextWithListOf(fits + 1));
    ADD_FAILURE() << "the text form was read";
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, refused.size()), refused) << e.what();
  }
  // The binary form of the same: one byte of type and one of value per item.
  Bytes binary = Cat({B({'T', 'P', 'F', '0'}), Str("TForm1"), Str("Form1"), Str("Data"), B({1})});
  for (int i = 0; i < fits; ++i) binary.insert(binary.end(), {2, 1});
  const Bytes end = B({0, 0, 0});
  Bytes fitting = binary;
  fitting.insert(fitting.end(), end.begin(), end.end());
  EXPECT_EQ(FromBinary(fitting).Properties.at(0).Value.Items.size(),
            static_cast<std::size_t>(fits));
  binary.insert(binary.end(), {2, 1});
  binary.insert(binary.end(), end.begin(), end.end());
  try {
    FromBinary(binary);
    ADD_FAILURE() << "the binary form was read";
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, refused.size()), refused) << e.what();
  }
}

}  // namespace

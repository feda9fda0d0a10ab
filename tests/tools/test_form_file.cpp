// kelo-form's reading of form files and its check of a description against the classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormFile.h"
#include "tk/app/Application.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

// Guards against a text form saved with a byte-order mark being taken for a broken binary.
TEST(FormFile, ByteOrderMarkBeforeATextForm) {
  const std::string text = "object Form1: TForm\n  Left = 1\nend\n";
  const std::vector<std::uint8_t> withMark = Bytes("\xEF\xBB\xBF" + text);
  EXPECT_EQ(kelo::form::DetectFormat(withMark), kelo::form::TFormat::Text);
  const tk::TFormNode node = kelo::form::ParseForm(withMark);
  EXPECT_EQ(node.ClassName, "TForm");
  ASSERT_EQ(node.Properties.size(), 1u);
  // Positions count from the form's first character, not the mark.
  EXPECT_EQ(node.Properties[0].Pos.Describe(), "at line 2, column 3");
  EXPECT_EQ(kelo::form::ToBinary(node), kelo::form::ToBinary(kelo::form::ParseForm(Bytes(text))));
  // A mark alone before binary data does not make it text.
  EXPECT_EQ(kelo::form::DetectFormat(Bytes("\xEF\xBB\xBFTPF0")), kelo::form::TFormat::Binary);
}

// Guards against any root class passing check as a form ("Banana checked as TForm").
TEST(FormFile, CheckWantsAFormClassAtTheRoot) {
  tk::testing::HeadlessApp app;
  tk::TClassRegistry classes;
  tk::RegisterStockClasses(classes);
  const struct {
    const char* Root;
    bool Accepted, CheckedAsForm;
  } cases[] = {
      {"TForm", true, false},                              // the stock form class
      {"TForm1", true, true},                              // a program's own form class
      {"Banana", false, false},                            // no class by any convention
      {"T", false, false},      {"TPanel", false, false},  // a registered class, but no form
  };
  for (const auto& c : cases) {
    const std::string text = std::string("object Form1: ") + c.Root + "\n  Left = 3\nend\n";
    const tk::TFormNode node = kelo::form::ParseForm(Bytes(text));
    if (!c.Accepted) {
      try {
        kelo::form::CheckForm(node, classes);
        ADD_FAILURE() << c.Root << " passed as a form";
      } catch (const tk::EReadError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Error reading Form1: Class ") + c.Root +
                                             " is not a form class (at line 1, column 1)");
      }
      continue;
    }
    const kelo::form::TCheckResult r = kelo::form::CheckForm(node, classes);
    EXPECT_EQ(r.Components, 1) << c.Root;
    EXPECT_EQ(r.Properties, 1) << c.Root;
    EXPECT_EQ(r.RootCheckedAsForm, c.CheckedAsForm) << c.Root;
  }
}

}  // namespace

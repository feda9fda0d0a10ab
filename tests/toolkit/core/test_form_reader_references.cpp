// Component references in form descriptions: a property naming another component of the form is
// written as that name, resolved once the whole form is read (the named component may come
// later), refused as an invalid value when nothing has that name, with nothing of the read left
// behind, and cleared when the named component is freed. Non-visual components keep their
// designer position.

#include <gtest/gtest.h>

#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Label.h"
#include "tk/controls/PopupMenu.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

constexpr const char* kForm = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'Refs'
  Color = clBtnFace
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 40
    Height = 13
    Caption = '&Name'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 56
    Top = 8
    Width = 121
    Height = 21
    PopupMenu = PopupMenu1
  end
  object PopupMenu1: TPopupMenu
    Left = 24
    Top = 48
  end
end
)";

struct FormReferences : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);

  void Read(const std::string& text) {
    ReadComponent(ReadTextForm(text), *form, Application->Classes());
  }
  std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  }
};

TEST_F(FormReferences, ResolvedAfterTheWholeFormAndWrittenByName) {
  Read(kForm);
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
  auto* edit = dynamic_cast<TEdit*>(form->FindComponent("Edit1"));
  auto* menu = dynamic_cast<TPopupMenu*>(form->FindComponent("PopupMenu1"));
  ASSERT_TRUE(label && edit && menu);
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(edit->PopupMenu(), menu);
  EXPECT_EQ(menu->DesignLeft(), 24);
  EXPECT_EQ(menu->DesignTop(), 48);
  const std::string written = WriteTextForm(DescribeComponent(*form));
  EXPECT_NE(written.find("    FocusControl = Edit1\n"), std::string::npos) << written;
  EXPECT_NE(written.find("    PopupMenu = PopupMenu1\n"), std::string::npos) << written;
  EXPECT_NE(written.find("  object PopupMenu1: TPopupMenu\n    Left = 24\n    Top = 48\n  end"),
            std::string::npos)
      << written;
}

TEST_F(FormReferences, FreedTargetsAreForgotten) {
  Read(kForm);
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
  auto* edit = dynamic_cast<TEdit*>(form->FindComponent("Edit1"));
  delete form->FindComponent("PopupMenu1");
  EXPECT_EQ(edit->PopupMenu(), nullptr);
  delete edit;
  EXPECT_EQ(label->FocusControl(), nullptr);
  const std::string written = WriteTextForm(DescribeComponent(*form));
  EXPECT_EQ(written.find("FocusControl"), std::string::npos);
}

TEST_F(FormReferences, AMissingOrWrongTargetIsAnInvalidValueAndNothingStays) {
  struct Case {
    const char* From;
    const char* To;
    const char* Message;
  };
  const Case cases[] = {
      {"FocusControl = Edit1", "FocusControl = Edit9",
       "Error reading Form1.Label1.FocusControl: Invalid property value: Edit9"},
      {"PopupMenu = PopupMenu1", "PopupMenu = Label1",
       "Error reading Form1.Edit1.PopupMenu: Invalid class typecast"},
      {"FocusControl = Edit1", "FocusControl = 'Edit1'",
       "Error reading Form1.Label1.FocusControl: Invalid property value"},
  };
  // A component the form had before the read stays; only what the read made goes.
  auto* keep = new TEdit(form);
  keep->SetName("Keep");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.To);
    try {
      Read(Replace(kForm, c.From, c.To));
      ADD_FAILURE() << "read succeeded";
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
    }
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->FindComponent("Label1"), nullptr);
  }
}

TEST_F(FormReferences, NilNamesNothing) {
  Read(Replace(kForm, "FocusControl = Edit1", "FocusControl = nil"));
  EXPECT_EQ(dynamic_cast<TLabel*>(form->FindComponent("Label1"))->FocusControl(), nullptr);
}

}  // namespace

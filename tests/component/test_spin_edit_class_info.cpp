// The spin edit's class information: its published properties in storage order, what a form
// writer stores of a default and a changed control, and the spin edit read from form descriptions
// (properties applied in storage order through their writers, no OnChange while loading).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "SpinEditFixture.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
using kelo::TKeloSpinEdit;

// Counts OnChange of every spin edit the reader creates.
int gChanges = 0;

const TClassInfo& CountingSpinEdit() {
  static const TClassInfo info("TKeloSpinEdit", &TKeloSpinEdit::StaticClass(),
                               [](TComponent* owner) {
                                 auto* edit = new TKeloSpinEdit(owner);
                                 edit->SetOnChange([](TObject*) { ++gChanges; });
                                 return edit;
                               });
  return info;
}

struct SpinEditFormTest : ::testing::Test {
  tk::testing::HeadlessApp app;
  TClassRegistry classes;
  TForm form{nullptr};

  SpinEditFormTest() {
    RegisterStockClasses(classes);
    classes.Register(CountingSpinEdit());
    gChanges = 0;
  }

  TKeloSpinEdit& Read(const std::string& properties) {
    ReadComponent(ReadTextForm("object Form1: TForm\n  object KeloSpinEdit1: TKeloSpinEdit\n" +
                               properties + "  end\nend\n"),
                  form, classes);
    return *static_cast<TKeloSpinEdit*>(form.FindComponent("KeloSpinEdit1"));
  }
};

// Guards against Value being applied before MaxValue (storage order) and against a stored value
// that escapes the range.
TEST_F(SpinEditFormTest, RangeIsInPlaceBeforeTheValue) {
  struct Case {
    const char* Properties;
    double Value;
  };
  const Case cases[] = {
      {"    MaxValue = 200.0\n    Value = 150.0\n", 150},
      {"    Value = 150.0\n", 100},
      {"    MinValue = -100.0\n    Value = -150\n", -100},
  };
  for (const Case& c : cases) {
    TForm owner(nullptr);
    ReadComponent(ReadTextForm(std::string("object Form1: TForm\n  object E: TKeloSpinEdit\n") +
                               c.Properties + "  end\nend\n"),
                  owner, classes);
    auto* edit = static_cast<TKeloSpinEdit*>(owner.FindComponent("E"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Value(), c.Value) << c.Properties;
  }
}

// Guards against OnChange firing for the writes of the reader.
TEST_F(SpinEditFormTest, NoOnChangeWhileLoading) {
  TKeloSpinEdit& edit = Read("    MaxValue = 200.0\n    Value = 150.0\n    Precision = 3\n");
  EXPECT_EQ(gChanges, 0);
  EXPECT_EQ(edit.Text(), "150.000");
  EXPECT_FALSE(edit.HasState(csLoading));
  edit.SetValue(20);  // the handler is attached: after loading it counts
  EXPECT_GT(gChanges, 0);
}

// Guards against a form whose bound is beyond the double range (stored as an extended, read as
// an infinity) making the text "INF mm" or the fallback "-INF": the setters ignore it.
TEST_F(SpinEditFormTest, BoundsBeyondTheDoubleRangeAreIgnored) {
  TKeloSpinEdit& edit = Read(
      "    ValueUnit = 'mm'\n    Increment = 1e400\n    MaxValue = 1e400\n"
      "    MinValue = -1e400\n    GaugeMaxValue = 1e4000\n    Value = 500.0\n");
  EXPECT_EQ(edit.MaxValue(), 100);
  EXPECT_EQ(edit.MinValue(), 0);
  EXPECT_EQ(edit.GaugeMaxValue(), 0);
  EXPECT_EQ(edit.Increment(), 1);
  EXPECT_EQ(edit.Text(), "100.00 mm");
  EXPECT_EQ(edit.Value(), 100);
  EXPECT_EQ(gChanges, 0);
}

using kelo::testing::Composition;

std::vector<std::string> PublishedNames() {
  std::vector<std::string> names;
  for (const tk::TPropInfo* p : TKeloSpinEdit::StaticClass().Properties()) names.push_back(p->Name);
  return names;
}

// Guards against a published property missing, misplaced in the storage order (which is the
// order a form reader applies them in), or EditorEnabled outside its place among the base's.
TEST(SpinEditPublished, PropertiesInStorageOrder) {
  EXPECT_EQ(PublishedNames(), (std::vector<std::string>{"Name",
                                                        "Tag",
                                                        "Left",
                                                        "Top",
                                                        "Width",
                                                        "Height",
                                                        "Cursor",
                                                        "Hint",
                                                        "HelpContext",
                                                        "TabStop",
                                                        "Anchors",
                                                        "AutoSelect",
                                                        "AutoSize",
                                                        "Color",
                                                        "Constraints",
                                                        "Ctl3D",
                                                        "DragCursor",
                                                        "DragMode",
                                                        "EditorEnabled",
                                                        "Enabled",
                                                        "Font",
                                                        "ParentColor",
                                                        "ParentCtl3D",
                                                        "ParentFont",
                                                        "ParentShowHint",
                                                        "PopupMenu",
                                                        "ReadOnly",
                                                        "ShowHint",
                                                        "TabOrder",
                                                        "Visible",
                                                        "OnChange",
                                                        "OnClick",
                                                        "OnDblClick",
                                                        "OnDragDrop",
                                                        "OnDragOver",
                                                        "OnEndDrag",
                                                        "OnEnter",
                                                        "OnExit",
                                                        "OnKeyDown",
                                                        "OnKeyPress",
                                                        "OnKeyUp",
                                                        "OnMouseDown",
                                                        "OnMouseMove",
                                                        "OnMouseUp",
                                                        "ValueUnit",
                                                        "Increment",
                                                        "IncrementGauge",
                                                        "GaugeAroundCenter",
                                                        "MaxValue",
                                                        "MinValue",
                                                        "GaugeMaxValue",
                                                        "GaugeMinValue",
                                                        "Value",
                                                        "GuageBeginColor",
                                                        "GuageEndColor",
                                                        "TrackBarWidth",
                                                        "Precision",
                                                        "TrackBarOrientation",
                                                        "TrackBarEnabled",
                                                        "GuageHeight"}));
}

// What a form writer writes of the control, following the class information's stored rules
// (a nested object's properties under dotted names).
std::vector<std::string> StoredNames(TKeloSpinEdit& edit) {
  std::vector<std::string> names;
  for (const tk::TFormProperty& p : tk::DescribeComponent(edit).Properties) names.push_back(p.Name);
  return names;
}

// Guards against a default control storing more or less than its nine properties: Cursor and
// Increment are set by the constructor, MaxValue is not 0, EditorEnabled has no default.
TEST_F(Composition, DefaultControlStoresExactlyNineProperties) {
  EXPECT_EQ(StoredNames(*edit),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Cursor", "EditorEnabled",
                                      "TabOrder", "Increment", "MaxValue"}));
}

// Guards against stored rules that ignore a changed value or a parent's setting.
TEST_F(Composition, ChangedPropertiesAreStored) {
  edit->SetValue(5);
  edit->SetPrecision(3);
  edit->SetGuageHeight(7);
  edit->SetTrackBarWidth(200);
  edit->SetTrackBarEnabled(false);
  edit->SetTrackBarOrientation(tk::trVertical);
  edit->SetGuageEndColor(tk::clLime);
  edit->SetValueUnit("mm");
  edit->SetReadOnly(true);
  edit->Font().SetHeight(-13);  // the control's own font from now on
  edit->SetColor(tk::clYellow);
  edit->SetAnchors(0b1111);
  const std::vector<std::string> expected{"Left",
                                          "Top",
                                          "Width",
                                          "Height",
                                          "Cursor",
                                          "Anchors",
                                          "Color",
                                          "EditorEnabled",
                                          "Font.Charset",
                                          "Font.Color",
                                          "Font.Height",
                                          "Font.Name",
                                          "Font.Style",
                                          "ParentFont",
                                          "ReadOnly",
                                          "TabOrder",
                                          "ValueUnit",
                                          "Increment",
                                          "MaxValue",
                                          "Value",
                                          "GuageEndColor",
                                          "TrackBarWidth",
                                          "Precision",
                                          "TrackBarOrientation",
                                          "TrackBarEnabled",
                                          "GuageHeight"};
  EXPECT_EQ(StoredNames(*edit), expected);
}

// Guards against a property applied through anything but its writer: each value read back
// through the class information is the one its writer made of it.
TEST_F(Composition, WritersRunThroughTheClassInformation) {
  const tk::TClassInfo& info = TKeloSpinEdit::StaticClass();
  info.FindProperty("Precision")->Set(*edit, tk::TPropValue(std::int64_t{9}));
  EXPECT_EQ(edit->Precision(), 6);
  info.FindProperty("TrackBarWidth")->Set(*edit, tk::TPropValue(std::int64_t{20}));
  EXPECT_EQ(edit->TrackBarWidth(), 50);
  info.FindProperty("MaxValue")->Set(*edit, tk::TPropValue(200.0));
  info.FindProperty("Value")->Set(*edit, tk::TPropValue(150.0));
  EXPECT_EQ(edit->Value(), 150);
  info.FindProperty("EditorEnabled")->Set(*edit, tk::TPropValue(true));
  EXPECT_TRUE(edit->EditorEnabled());
  EXPECT_TRUE(std::get<bool>(info.FindProperty("EditorEnabled")->Get(*edit)));
}

}  // namespace

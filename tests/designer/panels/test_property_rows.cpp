// The inspector's rows apart from drawing: storage order, shared properties of a multiple
// selection, values shown only when equal, non-default values marked, nested parts and set
// elements, events after the properties.

#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "PropertyRows.h"
#include "tk/controls/Edit.h"

namespace {

using kelo::designer::BuildPropertyRows;
using kelo::designer::SetWithElement;
using kelo::designer::TPropertyRow;
using kelo::designer::TRowKind;
using Rows = panels_test::DemoFormFixture;

const TPropertyRow* Find(const std::vector<TPropertyRow>& rows, const std::string& path) {
  for (const TPropertyRow& row : rows)
    if (row.Path == path && row.Kind == TRowKind::Property) return &row;
  return nullptr;
}

// Guards against rows out of the order a form stores them in, or events mixed among them.
TEST_F(Rows, PropertiesInStorageOrderThenEvents) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  const std::vector<TPropertyRow> rows = BuildPropertyRows({spin}, {});
  std::vector<std::string> expected, events, shown, shownEvents;
  for (const tk::TPropInfo* p : spin->ClassType().Properties())
    (p->Kind == tk::TTypeKind::Event ? events : expected).push_back(p->Name);
  bool header = false;
  for (const TPropertyRow& row : rows) {
    if (row.Kind == TRowKind::Header) {
      EXPECT_EQ(row.Caption, "Events");
      header = true;
    } else {
      EXPECT_EQ(row.Kind, header ? TRowKind::Event : TRowKind::Property) << row.Caption;
      (header ? shownEvents : shown).push_back(row.Caption);
    }
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(shownEvents, events);
  EXPECT_TRUE(header);
}

struct ValueCase {
  const char* Component;
  const char* Path;
  const char* Value;
  bool Modified;
};

// Guards against a value shown other than stored, or a default marked as changed (and the
// other way round): the rows of the demo's spin edits against its stored description.
TEST_F(Rows, ValuesAndNonDefaultsOfTheDemoForm) {
  const ValueCase cases[] = {
      {"KeloSpinEdit1", "Left", "16", true},
      {"KeloSpinEdit1", "MaxValue", "100.0", true},
      {"KeloSpinEdit1", "MinValue", "0.0", false},
      {"KeloSpinEdit1", "TrackBarOrientation", "trHorizontal", false},
      {"KeloSpinEdit2", "TrackBarOrientation", "trVertical", true},
      {"KeloSpinEdit3", "MinValue", "-100.0", true},
      {"KeloSpinEdit1", "EditorEnabled", "False", true},
      {"KeloSpinEdit1", "Cursor", "crArrow", true},
      {"KeloSpinEdit1", "GuageHeight", "5", false},
      {"KeloSpinEdit1", "GuageEndColor", "clRed", false},
      {"KeloSpinEdit1", "Font", "(Font)", false},
      {"KeloSpinEdit1", "Name", "KeloSpinEdit1", false},
      {"KeloSpinEdit1", "ValueUnit", "", false},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.Component) + "." + c.Path);
    const auto rows = BuildPropertyRows({form->FindComponent(c.Component)}, {});
    const TPropertyRow* row = Find(rows, c.Path);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Value, c.Value);
    EXPECT_EQ(row->Modified, c.Modified);
  }
}

// Guards against a multiple selection showing one component's value for all, or properties
// that not all of them have.
TEST_F(Rows, MultipleSelectionSharesPropertiesAndEqualValues) {
  auto* edit = new tk::TEdit(form);
  edit->SetName("Edit1");
  edit->SetParent(form);
  edit->SetBounds(16, 60, 100, 28);
  const auto rows = BuildPropertyRows({Edit("KeloSpinEdit1"), Edit("KeloSpinEdit2")}, {});
  EXPECT_EQ(Find(rows, "Left")->Value, "16");
  EXPECT_EQ(Find(rows, "Top")->Value, "");
  EXPECT_EQ(Find(rows, "Name"), nullptr);
  EXPECT_EQ(Find(rows, "TrackBarOrientation")->Value, "");
  EXPECT_TRUE(Find(rows, "TrackBarOrientation")->Modified);
  const auto mixed = BuildPropertyRows({Edit("KeloSpinEdit1"), edit}, {});
  EXPECT_EQ(Find(mixed, "Height")->Value, "28");
  EXPECT_EQ(Find(mixed, "MaxValue"), nullptr);
  EXPECT_NE(Find(mixed, "Enabled"), nullptr);
  EXPECT_TRUE(BuildPropertyRows({}, {}).empty());
}

// Guards against nested parts or set elements missing, or shown when closed.
TEST_F(Rows, ExpandedFontAndSetShowTheirParts) {
  kelo::TKeloSpinEdit* spin = Edit("KeloSpinEdit1");
  EXPECT_EQ(Find(BuildPropertyRows({spin}, {}), "Font.Name"), nullptr);
  const auto rows = BuildPropertyRows({spin}, {"Font", "Font.Style", "Anchors"});
  ASSERT_NE(Find(rows, "Font.Name"), nullptr);
  EXPECT_EQ(Find(rows, "Font.Name")->Value, "MS Sans Serif");
  EXPECT_EQ(Find(rows, "Font.Name")->Depth, 1);
  EXPECT_EQ(Find(rows, "Font.Height")->Value, "-11");
  std::vector<std::pair<std::string, std::string>> elements;
  for (const TPropertyRow& row : rows)
    if (row.Kind == TRowKind::SetElement) elements.emplace_back(row.Caption, row.Value);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"akLeft", "True"},       {"akTop", "True"},       {"akRight", "False"},
      {"akBottom", "False"},    {"fsBold", "False"},     {"fsItalic", "False"},
      {"fsUnderline", "False"}, {"fsStrikeOut", "False"}};
  EXPECT_EQ(elements, expected);
}

// Guards against a set element switched in the wrong place or others lost.
TEST_F(Rows, SetWithElementSwitchesOneElement) {
  const tk::TPropInfo* anchors = Edit("KeloSpinEdit1")->ClassType().FindProperty("Anchors");
  ASSERT_NE(anchors, nullptr);
  struct Case {
    const char* Text;
    int Bit;
    bool On;
    const char* Result;
  } cases[] = {
      {"[]", 0, true, "[akLeft]"},
      {"[akLeft, akTop]", 2, true, "[akLeft, akTop, akRight]"},
      {"[akLeft, akTop]", 0, false, "[akTop]"},
      {"[akTop]", 1, true, "[akTop]"},
      {"[akTop]", 3, false, "[akTop]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetWithElement(*anchors, c.Text, c.Bit, c.On), c.Result) << c.Text << " " << c.Bit;
}

}  // namespace

// The spin edit read from form descriptions: properties applied in storage order through their
// writers, and no OnChange while loading.

#include <gtest/gtest.h>

#include <string>

#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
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

}  // namespace

// The value core of the spin edit: its text routines as members, reading and writing Value,
// clamping, the setters of the value settings, OnChange counts and loading.

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "SpinEditFixture.h"
#include "kelo/ValueText.h"
#include "tk/core/Exceptions.h"

using namespace kelo;
using kelo::testing::SpinEditFixture;

namespace {

using SpinEditValue = SpinEditFixture;

// Guards against a constructor that leaves the text empty or the settings off their defaults.
TEST_F(SpinEditValue, FreshControlShowsZeroWithTheDefaultSettings) {
  TKeloSpinEdit& fresh = *new TKeloSpinEdit(form);
  EXPECT_EQ(fresh.Text(), "0.00");
  EXPECT_EQ(fresh.MinValue(), 0);
  EXPECT_EQ(fresh.MaxValue(), 100);
  EXPECT_EQ(fresh.GaugeMinValue(), 0);
  EXPECT_EQ(fresh.GaugeMaxValue(), 0);
  EXPECT_EQ(fresh.Increment(), 1);
  EXPECT_EQ(fresh.Precision(), 2);
  EXPECT_EQ(fresh.ValueUnit(), "");
  EXPECT_EQ(fresh.Value(), 0);
}

struct FormatCase {
  int precision;
  const char* unit;
  char separator;
  double value;
  const char* text;
};

// Guards against members that drop the control's Precision, unit or the locale's separator.
TEST_F(SpinEditValue, FormatValueUsesPrecisionUnitAndLocaleSeparator) {
  const std::vector<FormatCase> cases = {
      {2, "", '.', 3.14159, "3.14"},   {0, "", '.', 2.5, "3"},     {-1, "", '.', 12345, "1.235E4"},
      {2, "mm", '.', 5, "5.00 mm"},    {2, "", ',', 2.5, "2,50"},  {1, "cm", ',', -0.25, "-0,3 cm"},
      {-1, "", ',', 3.14159, "3,142"}, {2, "", '.', 1e15, "1E15"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.text);
    tk::Application->SetDecimalSeparator(c.separator);
    edit->SetPrecision(c.precision);
    edit->SetValueUnit(c.unit);
    EXPECT_EQ(edit->FormatValue(c.value), c.text);
  }
}

struct ParseCase {
  const char* unit;
  char separator;
  const char* text;
  std::optional<double> value;  // nullopt: a conversion failure
};

// Guards against member parsing that ignores the unit or the locale's separator.
TEST_F(SpinEditValue, ParseValueTextUsesUnitAndLocaleSeparator) {
  const std::vector<ParseCase> cases = {
      {"mm", '.', "5.00 mm", 5.0},
      {"mm", '.', "12mm", 12.0},
      {"mm", '.', "5mm", std::nullopt},
      {"mm", '.', "3.5 cm", 3.5},
      {"", '.', "5.00 mm", std::nullopt},
      {"", '.', "12,5", 12.5},
      {"", ',', "12,5", 12.5},
      {"", ',', "12.5", 12.5},
      {"", ',', "1,000.5", std::nullopt},
      {"cm", ',', "2,50 cm", 2.5},
      {"", '.', "-", 0.0},
      {"", '.', "ab", std::nullopt},
      {"", '.', "1.235E4", 12350.0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / '" + c.unit + "' / " + c.separator);
    tk::Application->SetDecimalSeparator(c.separator);
    edit->SetValueUnit(c.unit);
    if (c.value) {
      EXPECT_EQ(edit->ParseValueText(c.text), *c.value);
    } else {
      EXPECT_THROW(edit->ParseValueText(c.text), tk::EConvertError);
    }
  }
}

struct StripCase {
  const char* unit;
  const char* text;
  const char* number;
};

// Guards against a member StripUnit that reads another unit than the control's.
TEST_F(SpinEditValue, StripUnitCutsTheControlsUnit) {
  const std::vector<StripCase> cases = {
      {"mm", "5.00 mm", "5.00"}, {"mm", " 7 mm", "7"}, {"mm", "5 cm", "5"},
      {"mm", "5mm", "5mm"},      {"mm", "   mm", ""},  {"", "5.00 mm", "5.00 mm"},
      {"cm", "5.00 mm", "5.00"},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.unit);
    edit->SetValueUnit(c.unit);
    EXPECT_EQ(edit->StripUnit(c.text), c.number);
  }
}

// Guards against reading Value with the separator fixed at '.' instead of the locale's.
TEST_F(SpinEditValue, ValueFollowsTheLocaleSeparator) {
  tk::Application->SetDecimalSeparator(',');
  edit->SetValue(2.5);
  EXPECT_EQ(edit->Text(), "2,50");
  EXPECT_EQ(edit->Value(), 2.5);
}

// A text already read is not parsed again while text, unit and separator stay the same: a
// change of any one of them, also back to an earlier state, reads what a fresh parse of the
// text shown gives (MinValue where it fails).
TEST_F(SpinEditValue, ReadingFollowsEveryChangeOfTextUnitAndSeparator) {
  Setup(-50, 500);
  const std::function<void()> steps[] = {
      [] {},
      [this] { edit->SetText("2.50"); },
      [] {},
      // The scientific form parses under its own separator only.
      [this] { edit->SetText("1.235E2"); },
      [] { tk::Application->SetDecimalSeparator(','); },
      [this] { edit->SetText("1,235E2"); },
      [] { tk::Application->SetDecimalSeparator('.'); },
      [this] { edit->SetText("2.50"); },
      [this] { edit->SetText("2.5 mm"); },
      [this] { edit->SetValueUnit("mm"); },
      [this] { edit->SetText("7.25 mm"); },
      [this] { edit->SetValueUnit("cm"); },
      [this] { edit->SetText("7.25 mm"); },
      [this] { edit->SetValueUnit(""); },
      [this] { edit->SetText("-3"); },
      [this] { edit->SetText("x"); },
      [this] { edit->SetText("-3"); },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i]();
    const std::string shown = edit->Text();
    const double expected = kelo::ParseValueText(shown, edit->ValueUnit(), tk::DecimalSeparator())
                                .value_or(edit->MinValue());
    EXPECT_EQ(edit->Value(), expected) << "text '" << shown << "'";
    // A second read finds the same.
    EXPECT_EQ(edit->Value(), expected);
  }
}

struct ClampCase {
  double minValue;
  double maxValue;
  double x;
  double clamped;
};

// Guards against clamping that orders the bounds, or clamps with equal bounds.
TEST_F(SpinEditValue, ClampValueAppliesLowerThenUpperAndNothingForEqualBounds) {
  const std::vector<ClampCase> cases = {
      {0, 100, -5, 0}, {0, 100, 150, 100}, {0, 100, 42.5, 42.5}, {5, 5, 7, 7},
      {5, 5, -3, -3},  {10, 0, 5, 0},      {10, 0, 20, 0},       {10, 0, -5, 0},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minValue << ".." << c.maxValue << " x " << c.x);
    Setup(c.minValue, c.maxValue);
    EXPECT_EQ(edit->ClampValue(c.x), c.clamped);
  }
}

struct WriteCase {
  double minValue;
  double maxValue;
  int precision;
  double written;
  const char* text;
  double readBack;
};

// Guards against writes that skip the clamp, the quantization to the shown digits, or lose a
// value whose text is in the general format (1.235E4 read back as MinValue).
TEST_F(SpinEditValue, WritingValueClampsFormatsAndReadsBackTheShownDigits) {
  const std::vector<WriteCase> cases = {
      {5, 5, 2, 7, "7.00", 7},
      {10, 0, 2, 50, "0.00", 0},
      {10, 0, 2, -5, "0.00", 0},
      {10, 0, 2, 5, "0.00", 0},
      {0, 100, 2, 3.14159, "3.14", 3.14},
      {0, 100, 2, 150, "100.00", 100},
      {0, 100, 2, -1, "0.00", 0},
      {0, 100, 0, 2.5, "3", 3},
      {0, 1e6, -1, 12345, "1.235E4", 12350},
      {0, 100, -1, 0.00005, "5E-5", 0.00005},
      {0, 1e20, 2, 1e15, "1E15", 1e15},
      {0, 1e20, 6, 2.5e16, "2.5E16", 2.5e16},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.minValue << ".." << c.maxValue << " p" << c.precision << " " << c.written);
    Setup(c.minValue, c.maxValue, c.precision, 1);
    edit->SetValue(c.written);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(edit->Value(), c.readBack);
    EXPECT_EQ(edit->Text(), c.text);  // a value that reads back leaves its text alone
  }
}

struct ChangeCountCase {
  const char* situation;
  std::function<void(SpinEditFixture&)> arrange;
  std::function<void(SpinEditFixture&)> act;
  int onChangeCalls;
  const char* text;
};

// Guards against OnChange fired too often, too rarely, or for the clamped instead of the
// requested value.
TEST_F(SpinEditValue, OnChangeCountsPerSituation) {
  const std::vector<ChangeCountCase> cases = {
      {"differs, text changes", [](auto& f) { f.edit->SetValue(1); },
       [](auto& f) { f.edit->SetValue(5); }, 2, "5.00"},
      {"differs, text unchanged", [](auto& f) { f.edit->SetValue(100); },
       [](auto& f) { f.edit->SetValue(150); }, 1, "100.00"},
      {"equal, text changes", [](auto& f) { f.edit->SetText("5"); },
       [](auto& f) { f.edit->SetValue(5); }, 1, "5.00"},
      {"equal, text unchanged", [](auto& f) { f.edit->SetValue(5); },
       [](auto& f) { f.edit->SetValue(5); }, 0, "5.00"},
      {"formats to the same text, value differs", [](auto& f) { f.edit->SetValue(3.14); },
       [](auto& f) { f.edit->SetValue(3.14159); }, 1, "3.14"},
      {"typed, no re-formatting", [](auto&) {}, [](auto& f) { f.TypeOverAll("7"); }, 1, "7"},
      {"typed, re-formatted", [](auto& f) { f.edit->SetValueUnit("mm"); },
       [](auto& f) { f.TypeOverAll("5"); }, 2, "5.00 mm"},
      {"MaxValue below the value", [](auto& f) { f.edit->SetValue(80); },
       [](auto& f) { f.edit->SetMaxValue(50); }, 2, "50.00"},
      {"MinValue above the value", [](auto& f) { f.edit->SetValue(20); },
       [](auto& f) { f.edit->SetMinValue(30); }, 2, "30.00"},
      {"MaxValue above the value", [](auto& f) { f.edit->SetValue(20); },
       [](auto& f) { f.edit->SetMaxValue(150); }, 0, "20.00"},
      {"Precision", [](auto& f) { f.edit->SetValue(2.5); },
       [](auto& f) { f.edit->SetPrecision(1); }, 1, "2.5"},
      {"Precision unchanged", [](auto& f) { f.edit->SetValue(2.5); },
       [](auto& f) { f.edit->SetPrecision(2); }, 0, "2.50"},
      {"Increment", [](auto& f) { f.edit->SetValue(2.5); },
       [](auto& f) { f.edit->SetIncrement(0.5); }, 0, "2.50"},
      {"step up from 98", [](auto& f) { f.edit->SetValue(98); },
       [](auto& f) { f.edit->StepValue(f.edit, btNext); }, 4, "100.00"},
  };
  for (const ChangeCountCase& c : cases) {
    SCOPED_TRACE(c.situation);
    Setup(0, 100);
    c.arrange(*this);
    changes = 0;
    c.act(*this);
    EXPECT_EQ(changes, c.onChangeCalls);
    EXPECT_EQ(edit->Text(), c.text);
  }
}

// Guards against the write to empty or unparsable text not being an ordinary, notified change,
// or returning MinValue for an empty text. The gauge is hidden so that its paint does not read
// the text first.
TEST_F(SpinEditValue, ReadingEmptyOrUnparsableTextWritesAndNotifiesOnce) {
  edit->Gauge()->SetVisible(false);
  Setup(10, 100, 2, 50);
  edit->SetText("");
  ASSERT_EQ(edit->Text(), "");
  changes = 0;
  EXPECT_EQ(edit->Value(), 0);
  EXPECT_EQ(edit->Text(), "0.00");
  EXPECT_EQ(changes, 1);

  Setup(-100, 100, 2, 50);
  edit->SetText("ab");
  ASSERT_EQ(edit->Text(), "ab");
  changes = 0;
  EXPECT_EQ(edit->Value(), -100);
  EXPECT_EQ(edit->Text(), "-100.00");
  EXPECT_EQ(changes, 1);
}

// Guards against a gauge that shows a text it cannot read without repairing it at once.
TEST_F(SpinEditValue, ShownGaugeRepairsEmptiedAndUnparsableTextAtOnce) {
  Setup(10, 100, 2, 50);
  edit->SetText("");
  EXPECT_EQ(edit->Text(), "0.00");
  Setup(-100, 100, 2, 50);
  edit->SetText("ab");
  EXPECT_EQ(edit->Text(), "-100.00");
}

// Guards against a Precision round trip that restores digits the text no longer has.
TEST_F(SpinEditValue, PrecisionChangesReformatFromTheShownText) {
  Setup(0, 100, 2, 2.5);
  EXPECT_EQ(edit->Text(), "2.50");
  edit->SetPrecision(0);
  EXPECT_EQ(edit->Text(), "3");
  edit->SetPrecision(2);
  EXPECT_EQ(edit->Text(), "3.00");
  edit->SetPrecision(-1);
  EXPECT_EQ(edit->Text(), "3");
}

// Guards against Precision stored outside -1..6.
TEST_F(SpinEditValue, PrecisionIsLimitedToMinusOneToSix) {
  const std::vector<std::pair<int, int>> cases = {{9, 6}, {-5, -1}, {7, 6}, {-2, -1},
                                                  {6, 6}, {-1, -1}, {0, 0}, {3, 3}};
  for (const auto& [written, stored] : cases) {
    SCOPED_TRACE(written);
    edit->SetPrecision(written);
    EXPECT_EQ(edit->Precision(), stored);
  }
}

// Guards against range setters that do not pull the value in, or clamp once the bounds meet.
TEST_F(SpinEditValue, RangeSettersLimitTheValue) {
  Setup(0, 100, 2, 80);
  edit->SetMaxValue(50);
  EXPECT_EQ(edit->Text(), "50.00");

  Setup(0, 100, 2, 50);
  edit->SetMaxValue(0);
  EXPECT_EQ(edit->Text(), "0.00");
  edit->SetValue(70);
  EXPECT_EQ(edit->Text(), "70.00");
  EXPECT_EQ(edit->Value(), 70);

  Setup(0, 100, 2, 50);
  edit->SetMinValue(10);
  edit->SetMaxValue(0);
  edit->SetValue(-30);
  EXPECT_EQ(edit->Text(), "0.00");
}

struct UnitCase {
  const char* from;
  const char* to;
  const char* text;
};

// Guards against a unit change that re-reads the old text under the new unit and so loses the
// value to MinValue.
TEST_F(SpinEditValue, ChangingTheUnitKeepsTheValue) {
  const std::vector<UnitCase> cases = {
      {"mm", "cm", "5.00 cm"}, {"mm", "", "5.00"},    {"", "mm", "5.00 mm"},
      {"mm", "mm", "5.00 mm"}, {"cm", "m", "5.00 m"},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    Setup(-50, 100, 2, 5, c.from);
    edit->SetValueUnit(c.to);
    EXPECT_EQ(edit->ValueUnit(), c.to);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(edit->Value(), 5);
  }
}

// Guards against OnChange fired while the control is read from a form, or the text left
// unformatted then.
TEST_F(SpinEditValue, LoadingFiresNoOnChangeButFormatsTheText) {
  edit->SetLoading(true);
  edit->SetValueUnit("mm");
  edit->SetIncrement(0.5);
  edit->SetMaxValue(50);
  edit->SetMinValue(10);
  edit->SetValue(80);
  edit->SetPrecision(1);
  edit->SetText("7");  // a text change while loading notifies nobody either
  edit->SetValue(42);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(edit->Text(), "42.0 mm");
  EXPECT_EQ(edit->Increment(), 0.5);
  edit->Loaded();
  EXPECT_FALSE(edit->HasState(tk::csLoading));

  edit->SetValue(20);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(edit->Text(), "20.0 mm");
}

// Guards against a stored Value applied before the stored range is clamped to it.
TEST_F(SpinEditValue, LoadingInPropertyOrderClampsTheStoredValue) {
  edit->SetLoading(true);
  edit->SetValueUnit("mm");
  edit->SetMaxValue(50);
  edit->SetMinValue(10);
  edit->SetValue(80);
  EXPECT_EQ(edit->Text(), "50.00 mm");
  edit->SetPrecision(0);
  EXPECT_EQ(edit->Text(), "50 mm");
  edit->Loaded();
  EXPECT_EQ(changes, 0);
}

// Guards against NaN and the infinities as settings: "NAN mm" shown, OnChange on every read, a
// fallback text "-INF mm" and a non-finite Value. Every such write is ignored.
TEST_F(SpinEditValue, NonFiniteSettingsAreIgnored) {
  const double kNonFinite[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
  Setup(-10, 10, 2, 5, "mm");
  edit->SetGaugeMinValue(-5);
  edit->SetGaugeMaxValue(5);
  edit->SetIncrement(2);
  changes = 0;
  for (const double x : kNonFinite) {
    SCOPED_TRACE(x);
    edit->SetMaxValue(x);
    edit->SetMinValue(x);
    edit->SetGaugeMinValue(x);
    edit->SetGaugeMaxValue(x);
    edit->SetIncrement(x);
    EXPECT_EQ(edit->MaxValue(), 10);
    EXPECT_EQ(edit->MinValue(), -10);
    EXPECT_EQ(edit->GaugeMinValue(), -5);
    EXPECT_EQ(edit->GaugeMaxValue(), 5);
    EXPECT_EQ(edit->Increment(), 2);
    EXPECT_EQ(edit->Text(), "5.00 mm");
    EXPECT_EQ(edit->Value(), 5);
  }
  EXPECT_EQ(changes, 0);
  // An unparsable text still falls back to the finite MinValue.
  TypeOverAll("ab");
  changes = 0;
  EXPECT_EQ(edit->Value(), -10);
  EXPECT_EQ(edit->Text(), "-10.00 mm");
}

}  // namespace

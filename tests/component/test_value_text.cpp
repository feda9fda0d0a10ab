#include "kelo/ValueText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using kelo::ClampValue;
using kelo::FormatValue;
using kelo::LimitPrecision;
using kelo::ParseValueText;
using kelo::StripUnit;

struct FormatCase {
  double value;
  int precision;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.value << " precision " << c.precision << " -> '" << c.text << "'";
}

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

// Guards against digits, rounding, sign or notation differing from the documented texts.
TEST_P(FormatNumber, WritesDocumentedText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatValue(c.value, c.precision, "", '.'), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    FixedDecimals, FormatNumber,
    ::testing::Values(FormatCase{3.14159, 0, "3"}, FormatCase{3.14159, 1, "3.1"},
                      FormatCase{3.14159, 2, "3.14"}, FormatCase{3.14159, 6, "3.141590"},
                      FormatCase{5, 2, "5.00"}, FormatCase{0, 2, "0.00"}, FormatCase{0, 0, "0"},
                      FormatCase{0.5, 2, "0.50"}, FormatCase{1234567.891, 1, "1234567.9"},
                      FormatCase{1234567890.123456, 6, "1234567890.123460"},
                      FormatCase{-100, 2, "-100.00"}, FormatCase{9.9951, 2, "10.00"},
                      FormatCase{999999999999999.4, 0, "999999999999999"}));

INSTANTIATE_TEST_SUITE_P(HalfAwayFromZero, FormatNumber,
                         ::testing::Values(FormatCase{0.125, 2, "0.13"}, FormatCase{2.5, 0, "3"},
                                           FormatCase{-0.5, 0, "-1"}, FormatCase{-2.5, 0, "-3"},
                                           FormatCase{-0.006, 2, "-0.01"},
                                           FormatCase{0.005, 2, "0.01"},
                                           FormatCase{0.0049, 2, "0.00"},
                                           FormatCase{0.0005, 2, "0.00"},
                                           // 2.675 is 2.67499999999999982... as a double.
                                           FormatCase{2.675, 2, "2.67"}));

INSTANTIATE_TEST_SUITE_P(MinusOnlyWithShownDigits, FormatNumber,
                         ::testing::Values(FormatCase{-0.004, 2, "0.00"}, FormatCase{-0.4, 0, "0"},
                                           FormatCase{-0.0, 2, "0.00"}, FormatCase{-0.0, -1, "0"},
                                           FormatCase{-1e-9, -1, "-1E-9"},
                                           FormatCase{-1e-9, 6, "0.000000"}));

INSTANTIATE_TEST_SUITE_P(
    LargeFallsBackToGeneral, FormatNumber,
    ::testing::Values(FormatCase{1e15, -1, "1E15"}, FormatCase{1e15, 0, "1E15"},
                      FormatCase{1e15, 1, "1E15"}, FormatCase{1e15, 2, "1E15"},
                      FormatCase{1e15, 3, "1E15"}, FormatCase{1e15, 4, "1E15"},
                      FormatCase{1e15, 5, "1E15"}, FormatCase{1e15, 6, "1E15"},
                      FormatCase{999999999999999.9, 0, "1E15"},
                      FormatCase{-1234567890123456789.0, 2, "-1.23456789012346E18"},
                      FormatCase{1.5e20, 6, "1.5E20"}));

INSTANTIATE_TEST_SUITE_P(
    GeneralFourDigits, FormatNumber,
    ::testing::Values(FormatCase{3.14159, -1, "3.142"}, FormatCase{100, -1, "100"},
                      FormatCase{0.05, -1, "0.05"}, FormatCase{0.0001, -1, "0.0001"},
                      FormatCase{-2.5, -1, "-2.5"}, FormatCase{12345, -1, "1.235E4"},
                      FormatCase{99999, -1, "1E5"}, FormatCase{9999.6, -1, "1E4"},
                      FormatCase{0.00005, -1, "5E-5"}, FormatCase{0.5, -1, "0.5"},
                      FormatCase{1234, -1, "1234"}, FormatCase{0, -1, "0"},
                      FormatCase{0.000099996, -1, "0.0001"}, FormatCase{0.00009999, -1, "9.999E-5"},
                      FormatCase{1e100, -1, "1E100"}, FormatCase{5e-324, -1, "4.941E-324"}));

INSTANTIATE_TEST_SUITE_P(
    NonFinite, FormatNumber,
    ::testing::Values(FormatCase{std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
                      FormatCase{HUGE_VAL, -1, "INF"}, FormatCase{-HUGE_VAL, 2, "-INF"}));

// Guards against a precision outside -1..6 reading out of range or picking a wrong format.
TEST(FormatValueTest, PrecisionOutsideRangeIsLimited) {
  EXPECT_EQ(FormatValue(3.14159, 9, "", '.'), "3.141590");
  EXPECT_EQ(FormatValue(12345, -5, "", '.'), "1.235E4");
}

// Guards against the unit being joined without its space, or a space left when there is no unit.
TEST(FormatValueTest, UnitFollowsAfterOneSpace) {
  EXPECT_EQ(FormatValue(5, 2, "mm", '.'), "5.00 mm");
  EXPECT_EQ(FormatValue(5, 2, "", '.'), "5.00");
  EXPECT_EQ(FormatValue(12345, -1, "mm", '.'), "1.235E4 mm");
  EXPECT_EQ(FormatValue(-HUGE_VAL, 2, "mm", '.'), "-INF mm");
}

// Guards against a hard-coded '.' in place of the locale's separator.
TEST(FormatValueTest, UsesGivenSeparator) {
  EXPECT_EQ(FormatValue(3.14159, 2, "", ','), "3,14");
  EXPECT_EQ(FormatValue(12345, -1, "", ','), "1,235E4");
  EXPECT_EQ(FormatValue(0.05, -1, "mm", ','), "0,05 mm");
  EXPECT_EQ(FormatValue(5, 0, "", ','), "5");
}

struct StripCase {
  const char* text;
  const char* unit;
  const char* part;
};

// Guards against the unit's position rules (first occurrence, positions 1 and 2, first space)
// or the trimming of blanks and control characters going wrong.
TEST(StripUnitTest, TakesNumberPart) {
  const StripCase cases[] = {
      {"5.00 mm", "mm", "5.00"},  {" 7 mm", "mm", "7"},     {"12mm", "mm", "12"},
      {"5 cm", "mm", "5"},        {"5mm", "mm", "5mm"},     {"   mm", "mm", ""},
      {"5.00 mm", "", "5.00 mm"}, {" 5 cm", "mm", " 5 cm"}, {"\t8\x01mm", "mm", "8"},
      {"mm 5", "mm", "mm"},       {"12", "mm", "12"},       {"", "mm", ""},
  };
  for (const StripCase& c : cases) {
    EXPECT_EQ(StripUnit(c.text, c.unit), c.part) << "'" << c.text << "' unit '" << c.unit << "'";
  }
}

struct ParseCase {
  const char* text;
  const char* unit;
  char separator;
  std::optional<double> value;
};

std::string Describe(const ParseCase& c) {
  return std::string("'") + c.text + "' unit '" + c.unit + "' separator '" + c.separator + "'";
}

// Guards against the repair walk, the leading/trailing zero rule or the accepted number form
// deviating from the documented examples, and against failures being turned into numbers.
TEST(ParseValueTextTest, ReadsDocumentedExamples) {
  const std::optional<double> fail;
  const ParseCase cases[] = {
      {"12,5", "", '.', 12.5},   {"1 000", "", '.', 1000},   {"+5", "", '.', 0.5},
      {"5.", "", '.', 5},        {".", "", '.', 0},          {"a", "", '.', 0},
      {"1e5", "", '.', 1.5},     {"-.5", "", '.', -0.5},     {"5.00 mm", "mm", '.', 5},
      {"12mm", "mm", '.', 12},   {"3.5 cm", "mm", '.', 3.5}, {"", "", '.', 0},
      {"-", "", '.', 0},         {"   mm", "mm", '.', 0},    {"-100.00", "", '.', -100},
      {"3.14", "", '.', 3.14},   {"ab", "", '.', fail},      {"5-3", "", '.', fail},
      {"--5", "", '.', fail},    {"--", "", '.', fail},      {"1,000.5", "", '.', fail},
      {"   ", "", '.', fail},    {"5mm", "mm", '.', fail},   {"5.00 mm", "", '.', fail},
      {"12.5", "", ',', 12.5},   {"12,5", "", ',', 12.5},    {"1.000,5", "", ',', fail},
      {"5,00 mm", "mm", ',', 5}, {"-,5", "", ',', -0.5},
  };
  for (const ParseCase& c : cases) {
    const std::optional<double> got = ParseValueText(c.text, c.unit, c.separator);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << Describe(c);
    if (got) {
      EXPECT_EQ(*got, *c.value) << Describe(c);
    }
  }
}

// Guards against the repair and the unit search walking bytes: a character of two, three or four
// bytes ("µ", "°", "€", "𝑥") is one character, one separator in the repair and one position.
TEST(ParseValueTextTest, MultiByteCharactersCountAsOneCharacter) {
  const std::optional<double> fail;
  const ParseCase cases[] = {
      // Typed before, inside and after the number, no unit.
      {"1µ", "", '.', 1},
      {"µ5", "", '.', 0.5},
      {"1°5", "", '.', 1.5},
      {"-€25", "", '.', -0.25},
      {"12\xF0\x9D\x91\xA5", "", '.', 12},
      {"1µ5µ", "", '.', fail},  // two characters, two separators
      {"µ", "", '.', 0},
      {"µµ", "", '.', fail},
      {"7 €", "", ',', 7},  // one character, read like '7 x'
      // With a unit of one byte after a multi-byte character.
      {"7° mm", "mm", '.', 7},
      {"7°mm", "mm", '.', 7},
      {"°mm", "mm", '.', fail},  // the unit at the second character: '°mm' becomes '0..0'
      // With a multi-byte unit: its position counts characters.
      {"5.00 €", "€", '.', 5},
      {"12€", "€", '.', 12},
      {"5€", "€", '.', 5},  // not taken as the unit at the second character: one separator
      {"µ5€", "€", '.', 0.5},
      {"°€", "€", '.', fail},
      {"3 °C", "°C", ',', 3},
      {"3°C", "°C", '.', fail},  // like '5mm'
      {"3µ°C", "°C", '.', 3},
  };
  for (const ParseCase& c : cases) {
    const std::optional<double> got = ParseValueText(c.text, c.unit, c.separator);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << Describe(c);
    if (got) {
      EXPECT_EQ(*got, *c.value) << Describe(c);
    }
  }
  // StripUnit counts the same positions.
  EXPECT_EQ(StripUnit("5€", "€"), "5€");
  EXPECT_EQ(StripUnit("µ€", "€"), "µ€");
  EXPECT_EQ(StripUnit("µ5€", "€"), "µ5");
  EXPECT_EQ(StripUnit("µ 5", "mm"), "µ");
  EXPECT_EQ(StripUnit("°mm", "mm"), "°mm");
}

// Guards against the scientific texts of the general format being mangled by the repair walk
// ('1.235E4' read as a failure, '5E-5' as 5.5) while other letter forms keep the repair rules.
TEST(ParseValueTextTest, ReadsBackScientificForm) {
  const std::optional<double> fail;
  const ParseCase cases[] = {
      {"1.235E4", "", '.', 12350},
      {"5E-5", "", '.', 5e-5},
      {"1E15", "", '.', 1e15},
      {"-1.23456789012346E18", "", '.', -1.23456789012346e18},
      {"1,235E4", "", ',', 12350},
      {"1.235E4 mm", "mm", '.', 12350},
      {"9.999E-5 mm", "mm", ',', fail},  // '.' is no separator: repaired to '9,999,-5'
      {"1E-400", "", '.', 0},
      {"4.941E-324", "", '.', 5e-324},
      {"1E400", "", '.', fail},
      {"1e5", "", '.', 1.5},
      {"E5", "", '.', 0.5},
      {"1E", "", '.', 1},
      {"1E+5", "", '.', fail},
      {"1.E5", "", '.', fail},
      {"1E5.5", "", '.', fail},
  };
  for (const ParseCase& c : cases) {
    const std::optional<double> got = ParseValueText(c.text, c.unit, c.separator);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << Describe(c);
    if (got) {
      EXPECT_EQ(*got, *c.value) << Describe(c);
    }
  }
}

// Guards against an underflow being reported as a failure or an overflow as a number.
TEST(ParseValueTextTest, RangeLimits) {
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::string huge = "1" + std::string(400, '0');
  ASSERT_TRUE(ParseValueText(tiny, "", '.').has_value());
  EXPECT_EQ(*ParseValueText(tiny, "", '.'), 0.0);
  EXPECT_TRUE(std::signbit(*ParseValueText("-" + tiny, "", '.')));
  EXPECT_FALSE(ParseValueText(huge, "", '.').has_value());
  EXPECT_FALSE(ParseValueText("-" + huge, "", '.').has_value());
}

// Guards against the texts written for the largest doubles, rounded up past the double range,
// failing to read back.
TEST(ParseValueTextTest, LargestDoubleReadsBack) {
  for (int precision = -1; precision <= 6; ++precision) {
    for (double x : {DBL_MAX, -DBL_MAX}) {
      const std::string text = FormatValue(x, precision, "mm", '.');
      const std::optional<double> back = ParseValueText(text, "mm", '.');
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_EQ(*back, x) << text;
    }
  }
  EXPECT_FALSE(ParseValueText("1.798E309", "", '.').has_value());
}

// Guards against a unit that also occurs inside a scientific number part cutting the number.
TEST(ParseValueTextTest, UnitInsideScientificNumber) {
  const std::string text = FormatValue(12345, -1, "E", '.');
  ASSERT_EQ(text, "1.235E4 E");
  EXPECT_EQ(ParseValueText(text, "E", '.'), std::optional<double>(12350));
}

// Guards against the non-finite texts being read as numbers.
TEST(ParseValueTextTest, NonFiniteTextsFail) {
  for (const char* text : {"NAN", "INF", "-INF", "NAN mm", "-INF mm"}) {
    EXPECT_FALSE(ParseValueText(text, "mm", '.').has_value()) << text;
  }
}

// Guards against long texts (past any fixed buffer) being cut or misread.
TEST(ParseValueTextTest, LongTexts) {
  const std::string digits = "1" + std::string(100, '0') + ".5";
  EXPECT_EQ(ParseValueText(digits, "", '.'), std::optional<double>(1e100));
  const std::string spaced = std::string(200, ' ') + "7" + std::string(200, ' ');
  EXPECT_EQ(ParseValueText(spaced, "", '.'), std::optional<double>(7));
  EXPECT_FALSE(ParseValueText(std::string(200, 'x'), "", '.').has_value());
}

struct ClampCase {
  double x, minValue, maxValue, clamped;
};

// Guards against the wrong bound winning, equal bounds clamping, or an inverted range not
// always giving the upper bound.
TEST(ClampValueTest, AppliesLowerThenUpper) {
  const ClampCase cases[] = {
      {50, 0, 100, 50}, {-5, 0, 100, 0},           {150, 0, 100, 100},
      {0, 0, 100, 0},   {100, 0, 100, 100},        {7, 5, 5, 7},
      {-7, 5, 5, -7},   {-50, 10, 0, 0},           {5, 10, 0, 0},
      {50, 10, 0, 0},   {-1e300, -100, 100, -100},
  };
  for (const ClampCase& c : cases) {
    EXPECT_EQ(ClampValue(c.x, c.minValue, c.maxValue), c.clamped)
        << c.x << " in " << c.minValue << ".." << c.maxValue;
  }
}

// Guards against precision escaping -1..6 or values inside the range being altered.
TEST(LimitPrecisionTest, LimitsToRange) {
  const std::pair<int, int> cases[] = {{9, 6},
                                       {6, 6},
                                       {2, 2},
                                       {0, 0},
                                       {-1, -1},
                                       {-5, -1},
                                       {std::numeric_limits<int>::min(), -1},
                                       {std::numeric_limits<int>::max(), 6}};
  for (const auto& [in, out] : cases) EXPECT_EQ(LimitPrecision(in), out) << in;
}

std::vector<double> RoundTripValues() {
  std::vector<double> values = {
      0.0,  -0.0,  0.5,  2.5,  -0.5,  0.125,   0.375,  0.005,   -0.005, 9.995, 0.00005,
      1e15, -1e15, 1e-8, 1e20, 12345, 99999.5, 9999.5, 0.00015, 0.0001, 5e-5,  999999999999999.9};
  // Values on display digit ties, and their binary neighbours, rounded the other way at 18 digits.
  for (int k = 1; k < 64; k += 2) {
    const double tie = k / 64.0;
    values.push_back(tie);
    values.push_back(std::nextafter(tie, 0.0));
    values.push_back(std::nextafter(tie, 1.0));
    values.push_back(1000 + tie);
  }
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> exponent(-8.0, 20.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 4000; ++i) {
    double x = std::pow(10.0, exponent(rng));
    if (rng() & 1) x = -x;
    values.push_back(x);
  }
  // Short decimals like typed ones, where the digits hit exact display ties.
  for (int i = 0; i < 1000; ++i) {
    values.push_back(std::round(unit(rng) * 2e6 - 1e6) / 1000.0);
  }
  return values;
}

// Guards against any formatted text that does not parse back, or that parses to a value that
// formats differently; the control's nested change handling relies on this to stop.
TEST(ValueTextRoundTrip, FormattedTextReadsBackToItself) {
  const std::vector<double> values = RoundTripValues();
  for (char sep : {'.', ','}) {
    for (const char* unit : {"", "mm"}) {
      for (int precision = -1; precision <= 6; ++precision) {
        for (double x : values) {
          const std::string text = FormatValue(x, precision, unit, sep);
          const std::optional<double> back = ParseValueText(text, unit, sep);
          ASSERT_TRUE(back.has_value()) << "'" << text << "' from " << x;
          ASSERT_EQ(FormatValue(*back, precision, unit, sep), text) << x;
        }
      }
    }
  }
}

}  // namespace

namespace {

// Guards the documented reading of the non-finite texts: never NaN or an infinity, and with a
// unit that their letters contain, a number.
TEST(ValueTextNonFinite, NonFiniteTextsNeverReadBackAsNonFinite) {
  for (const char* text : {"NAN", "INF", "-INF"})
    EXPECT_FALSE(kelo::ParseValueText(text, "", '.').has_value()) << text;
  const std::optional<double> minusInf = kelo::ParseValueText("-INF N", "N", '.');
  ASSERT_TRUE(minusInf.has_value());
  EXPECT_EQ(*minusInf, 0.0);
  EXPECT_TRUE(std::signbit(*minusInf));
}

}  // namespace

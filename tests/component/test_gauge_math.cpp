// Gauge strip arithmetic: bar geometry, colour blend and pointer-to-value mapping.
#include "kelo/GaugeMath.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using kelo::BlendColor;
using kelo::ChooseGaugeRange;
using kelo::ComputeGaugeBar;
using kelo::DrawingSpan;
using kelo::GaugeBar;
using kelo::GaugeRange;
using kelo::PointerToGaugeValue;
using kelo::RoundHalfEven;
using kelo::SnapToIncrement;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The gauge of the worked examples: 213 x 7 pixels, so W = 212; blue to red.
constexpr int kWidth = 213;
constexpr int kHeight = 7;
constexpr int kW = kWidth - 1;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r + g * 256 + b * 65536;
}

GaugeBar Bar(double value, GaugeRange range, double center = 0) {
  return ComputeGaugeBar(value, center, range, 0, 0, kWidth, kHeight);
}

// ---------------------------------------------------------------------------------------------
// Rounding

// Guards against rounding ties away from zero or truncating, and against wrong int64 edges.
TEST(RoundHalfEven, NearestWithTiesToEven) {
  struct Case {
    long double x;
    std::int64_t expected;
  };
  const Case cases[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {80.5L, 80},
      {2.4L, 2},
      {2.6L, 3},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      {-2.6L, -3},
      {-9.6L, -10},
      {0.49999999999999999995L, 0},
      {9223372036854775807.0L, std::numeric_limits<std::int64_t>::max()},
      {-9223372036854775808.0L, std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.x)));
    const std::optional<std::int64_t> r = RoundHalfEven(c.x);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, c.expected);
  }
}

// Guards against undefined conversion of non-finite or out-of-int64 values.
TEST(RoundHalfEven, ReportsValuesWithoutAnInt64) {
  const long double cases[] = {
      std::numeric_limits<long double>::quiet_NaN(),
      std::numeric_limits<long double>::infinity(),
      -std::numeric_limits<long double>::infinity(),
      9223372036854775808.0L,   // 2^63
      -9223372036854775809.0L,  // -2^63 - 1
      9223372036854775807.5L,   // rounds to 2^63
      1e30L,
      -1e300L,
  };
  for (long double x : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(x)));
    EXPECT_FALSE(RoundHalfEven(x).has_value());
  }
}

// Guards against relying on the caller's floating-point rounding mode.
TEST(RoundHalfEven, IndependentOfRoundingMode) {
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    const std::optional<std::int64_t> a = RoundHalfEven(2.5L);
    const std::optional<std::int64_t> b = RoundHalfEven(-2.6L);
    const std::optional<std::int64_t> c = RoundHalfEven(3.4L);
    std::fesetround(saved);
    EXPECT_EQ(a, std::optional<std::int64_t>(2)) << mode;
    EXPECT_EQ(b, std::optional<std::int64_t>(-3)) << mode;
    EXPECT_EQ(c, std::optional<std::int64_t>(3)) << mode;
  }
}

// ---------------------------------------------------------------------------------------------
// Range and span

// Guards against using the value range when only one gauge end is 0, or the gauge range when
// both are 0.
TEST(GaugeRange, ChoiceBetweenGaugeAndValueRange) {
  struct Case {
    double gaugeMin, gaugeMax, minValue, maxValue, lo, hi;
  };
  const Case cases[] = {
      {0, 0, 0, 100, 0, 100},   {0, 0, -100, 100, -100, 100},     {0, 50, -1000, 1000, 0, 50},
      {-50, 0, 0, 100, -50, 0}, {10, 10, 0, 100, 10, 10},         {20, 0, 0, 100, 20, 0},
      {-0.0, 0.0, 5, 6, 5, 6},  {0.3, 100.3, 0, 100, 0.3, 100.3},
  };
  for (const Case& c : cases) {
    const GaugeRange r = ChooseGaugeRange(c.gaugeMin, c.gaugeMax, c.minValue, c.maxValue);
    EXPECT_EQ(r.Lo, c.lo) << c.gaugeMin << " " << c.gaugeMax;
    EXPECT_EQ(r.Hi, c.hi) << c.gaugeMin << " " << c.gaugeMax;
  }
}

// Guards against a missing or wrong fallback when the drawing span is not positive, and against a
// span computed in double instead of extended precision and then stored.
TEST(GaugeRange, DrawingSpanFallsBackTo100) {
  struct Case {
    GaugeRange range;
    double expected;
  };
  const Case cases[] = {
      {{0, 100}, 100},
      {{-100, 100}, 200},
      {{0, 50}, 50},
      {{0, 0}, 100},
      {{10, 10}, 100},
      {{20, 0}, 100},
      {{kNaN, 5}, 100},
      {{0, kNaN}, 100},
      // The difference is taken in extended precision and then stored.
      {{0.3, 100.3}, static_cast<double>(static_cast<long double>(100.3) - 0.3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawingSpan(c.range), c.expected) << c.range.Lo << ".." << c.range.Hi;
  }
  // Rounded first to 64 bits, 1 - 2^-54 - 2^-106 becomes the tie 1 - 2^-54, which then rounds to
  // even, 1; rounded once to double it would be 1 - 2^-53.
  const double tinyLo = 0x1p-54 + 0x1p-106;
  ASSERT_NE(1.0 - tinyLo, 1.0) << "case does not discriminate";
  EXPECT_EQ(DrawingSpan({tinyLo, 1.0}), 1.0);
}

// ---------------------------------------------------------------------------------------------
// One-sided drawing

struct OneSidedCase {
  const char* name;
  GaugeRange range;
  double value;
  int xv;
  bool filled;
  int weight;
};

// Guards against wrong position or weight formulas, their evaluation order, the saturation at W
// and the filled rule of the one-sided bar.
TEST(GaugeBarOneSided, WorkedExamples) {
  const OneSidedCase cases[] = {
      {"half", {0, 100}, 50, 107, true, 129},
      {"quarter", {0, 100}, 25, 54, true, 65},
      {"at lo", {0, 100}, 0, 1, true, 1},
      {"at hi", {0, 100}, 100, kW, true, 257},
      {"below lo", {0, 100}, -5, -10, false, 0},
      {"xv tie to even", {0, 8}, 3, 80, true, 97},
      {"weight tie to even", {0, 100}, 0.5859375, 2, true, 2},
      {"gauge range with one end 0", ChooseGaugeRange(0, 50, -1000, 1000), 50, kW, true, 257},
      {"empty value range", ChooseGaugeRange(0, 0, 0, 0), 50, 107, true, 129},
      {"gauge range 10..10", ChooseGaugeRange(10, 10, 0, 100), 60, 107, true, 129},
      {"gauge range 20..0", ChooseGaugeRange(20, 0, 0, 100), 70, 107, true, 129},
      {"above hi: weight bounded", {0, 100}, 120, kW, true, 257},
      {"just below lo still column 0", {0, 100}, -0.1, 1, true, 1},
      {"further below lo", {0, 100}, -0.3, 0, false, 0},
  };
  for (const OneSidedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const GaugeBar bar = Bar(c.value, c.range);
    EXPECT_FALSE(bar.TwoSided);
    EXPECT_EQ(bar.ValueX, c.xv);
    EXPECT_EQ(bar.BarLeft, 0);
    EXPECT_EQ(bar.BarRight, c.xv);
    EXPECT_EQ(bar.Filled, c.filled);
    EXPECT_EQ(bar.Weight, c.weight);
  }
}

// Guards against evaluating the position and weight in double instead of extended precision:
// each case rounds the other way when evaluated in double.
TEST(GaugeBarOneSided, ExtendedPrecisionDecidesRounding) {
  struct Case {
    const char* name;
    GaugeRange range;
    double value;
    int width;
    int xv;
    int weight;
  };
  const double justAbove1p5 = std::nextafter(1.5, 2.0);   // (V*100)/100+1 = 2.5 + tiny
  const double justBelowHalf = std::nextafter(0.5, 0.0);  // (V*100)/100+1 = 1.5 - tiny
  const GaugeRange seventh{0, 1.0 / 7.0};                 // weight 4.5 + tiny
  const Case cases[] = {
      {"xv above tie", {0, 100}, justAbove1p5, 101, 3, -1},
      {"xv below tie", {0, 100}, justBelowHalf, 101, 1, -1},
      {"weight above tie", seventh, 0.001953125, 101, -1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GaugeBar bar = ComputeGaugeBar(c.value, 0, c.range, 0, 0, c.width, kHeight);
    if (c.xv >= 0) {
      const double inDouble = (c.value - c.range.Lo) * (c.width - 1) / DrawingSpan(c.range) + 1;
      ASSERT_NE(std::nearbyint(inDouble), c.xv) << "case does not discriminate";
      EXPECT_EQ(bar.ValueX, c.xv);
    }
    if (c.weight >= 0) {
      const double inDouble = (c.value - c.range.Lo) * 256 / DrawingSpan(c.range) + 1;
      ASSERT_NE(std::nearbyint(inDouble), c.weight) << "case does not discriminate";
      EXPECT_EQ(bar.Weight, c.weight);
    }
  }
}

// Guards against taking the bar's top or bottom from the wrong edge, or its left from x = 0.
TEST(GaugeBarOneSided, BarRectangleFromBounds) {
  const GaugeBar bar = ComputeGaugeBar(50, 0, {0, 100}, 0, 3, kWidth, 3 + kHeight);
  EXPECT_EQ(bar.BarTop, 3);
  EXPECT_EQ(bar.BarBottom, kHeight + 1);  // the height plus one, not the bottom plus one
  const GaugeBar shifted = ComputeGaugeBar(50, 0, {0, 100}, 10, 0, 10 + kWidth, kHeight);
  EXPECT_EQ(shifted.BarLeft, 10);
  EXPECT_EQ(shifted.ValueX, 107);  // positions count from x = 0, the scale from the bounds' width
}

// Guards against a centre on or beyond a range end switching to the two-sided mode.
TEST(GaugeBarOneSided, CentreNotStrictlyInsideRange) {
  const GaugeRange range{-100, 100};
  for (double center : {-100.0, 100.0, 150.0, -150.0, kNaN}) {
    SCOPED_TRACE(center);
    const GaugeBar bar = Bar(50, range, center);
    EXPECT_FALSE(bar.TwoSided);
    EXPECT_EQ(bar.BarLeft, 0);
    EXPECT_EQ(bar.BarRight, 160);
    EXPECT_TRUE(bar.Filled);
    EXPECT_EQ(bar.Weight, 193);  // 150 * 256 / 200 + 1 = 193
  }
}

// ---------------------------------------------------------------------------------------------
// Two-sided drawing

// Guards against wrong centre position, bar ends, per-side weights or filled rule around a centre.
TEST(GaugeBarTwoSided, WorkedExamples) {
  struct Case {
    double value;
    int left, right;
    bool filled;
    int weight;
  };
  const Case cases[] = {
      {50, 107, 160, true, 129}, {-50, 54, 107, true, 129}, {0, 107, 107, false, 1},
      {-100, 1, 107, true, 257}, {100, 107, kW, true, 257}, {-101, 0, 107, true, 257},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const GaugeBar bar = Bar(c.value, {-100, 100}, 0);
    EXPECT_TRUE(bar.TwoSided);
    EXPECT_EQ(bar.CenterX, 107);
    EXPECT_EQ(bar.BarLeft, c.left);
    EXPECT_EQ(bar.BarRight, c.right);
    EXPECT_EQ(bar.Filled, c.filled);
    EXPECT_EQ(bar.Weight, c.weight);
  }
}

// Guards against measuring the weight over the whole span instead of the value's side.
TEST(GaugeBarTwoSided, WeightRelativeToEachSide) {
  // Centre 25 in 0..100: 75 units above, 25 below.
  const GaugeRange range{0, 100};
  struct Case {
    double value;
    long double expected;
  };
  const Case cases[] = {
      {50, (50.0L - 25) * 256 / (100.0L - 25) + 1},
      {10, (25.0L - 10) * 256 / (25.0L - 0) + 1},
  };
  for (const Case& c : cases) {
    const GaugeBar bar = Bar(c.value, range, 25);
    ASSERT_TRUE(bar.TwoSided);
    EXPECT_EQ(bar.Weight, *RoundHalfEven(c.expected)) << c.value;
  }
}

// Guards against not saturating the centre at W (a centre just below hi).
TEST(GaugeBarTwoSided, CentreJustBelowHiSaturates) {
  const GaugeBar bar = Bar(99.9, {0, 100}, 99.9);
  ASSERT_TRUE(bar.TwoSided);
  EXPECT_EQ(bar.CenterX, kW);
}

// ---------------------------------------------------------------------------------------------
// Values and ranges far outside: bounded results, no overflow

// Guards against int overflow or undefined conversions for huge, infinite or NaN values.
TEST(GaugeBarExtremes, ValuesFarOutsideStayBounded) {
  struct Case {
    double value;
    double center;
    bool twoSided;
    int left, right;
    bool filled;
    int weight;
  };
  const int minX = -(kW + 1);
  const Case cases[] = {
      {1e300, 200, false, 0, kW, true, 257},   {kInf, 200, false, 0, kW, true, 257},
      {-1e300, 200, false, 0, minX, false, 0}, {-kInf, 200, false, 0, minX, false, 0},
      {kNaN, 200, false, 0, minX, false, 0},   {1e300, 0, true, 107, kW, true, 257},
      {-1e300, 0, true, minX, 107, true, 257}, {kNaN, 0, true, minX, 107, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " around " + std::to_string(c.center));
    const GaugeBar bar = Bar(c.value, {-100, 100}, c.center);
    EXPECT_EQ(bar.TwoSided, c.twoSided);
    EXPECT_EQ(bar.BarLeft, c.left);
    EXPECT_EQ(bar.BarRight, c.right);
    EXPECT_EQ(bar.Filled, c.filled);
    EXPECT_EQ(bar.Weight, c.weight);
  }
}

// Guards against overflow from odd ranges or rectangles (span overflowing to infinity, NaN ends,
// rectangles spanning the whole int range).
TEST(GaugeBarExtremes, OddRangesAndRectangles) {
  const GaugeBar wide = Bar(0, {-1e308, 1e308}, kNaN);  // span overflows to infinity when stored
  EXPECT_FALSE(wide.TwoSided);
  EXPECT_EQ(wide.ValueX, 1);
  EXPECT_EQ(wide.Weight, 1);

  const GaugeBar nanLo = Bar(50, {kNaN, 100});
  EXPECT_FALSE(nanLo.Filled);
  EXPECT_EQ(nanLo.Weight, 0);

  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const GaugeBar huge = ComputeGaugeBar(1e300, 0, {-100, 100}, kMin, kMin, kMax, kMax);
  EXPECT_EQ(huge.BarRight, kMax);
  EXPECT_EQ(huge.BarBottom, kMax);
  const GaugeBar inverted = ComputeGaugeBar(50, 0, {0, 100}, kMax, kMax, kMin, kMin);
  EXPECT_FALSE(inverted.Filled);
  EXPECT_LE(inverted.ValueX, 0);
}

// ---------------------------------------------------------------------------------------------
// Colour blend

// Guards against flooring instead of truncating, wrong channel order, and a weight outside 0..257
// spilling a channel into its neighbour.
TEST(BlendColor, ChannelsBlendWithTruncation) {
  struct Case {
    std::uint32_t begin, end;
    int weight;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {kBlue, kRed, 129, Rgb(128, 0, 127)},
      {kBlue, kRed, 65, Rgb(64, 0, 191)},
      {kBlue, kRed, 0, kBlue},
      {kBlue, kRed, 1, kBlue},
      {kBlue, kRed, 256, kRed},
      {kBlue, kRed, 257, kRed},
      {kBlue, kRed, 308, kRed},   // bounded to 257
      {kBlue, kRed, -12, kBlue},  // bounded to 0
      {Rgb(16, 32, 48), Rgb(48, 32, 16), 128, Rgb(32, 32, 32)},
      {Rgb(0, 255, 0), Rgb(0, 0, 0), 3, Rgb(0, 255 - 2, 0)},  // -765 div 256 = -2, not -3
      {0x80000000u | kBlue, kRed, 1, kBlue},                  // the high byte never leaks in
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendColor(c.begin, c.end, c.weight), c.expected)
        << std::hex << c.begin << " " << c.end << std::dec << " e=" << c.weight;
  }
}

// Guards against a blend leaving the begin-to-end interval for any weight the bar can produce.
TEST(BlendColor, EveryWeightStaysBetweenTheColours) {
  const std::uint32_t begin = Rgb(200, 10, 90);
  const std::uint32_t end = Rgb(5, 250, 90);
  for (int e = 0; e <= 257; ++e) {
    const std::uint32_t c = BlendColor(begin, end, e);
    EXPECT_EQ(c >> 24, 0u) << e;
    EXPECT_LE(c & 0xFF, 200u) << e;
    EXPECT_GE(c & 0xFF, 5u) << e;
    EXPECT_GE((c >> 8) & 0xFF, 10u) << e;
    EXPECT_LE((c >> 8) & 0xFF, 250u) << e;
    EXPECT_EQ((c >> 16) & 0xFF, 90u) << e;
  }
}

// ---------------------------------------------------------------------------------------------
// Snapping

// Guards against ties away from zero, snapping on a non-positive step, and undefined conversion
// of a quotient without an int64.
TEST(SnapToIncrement, WholeMultiplesFromZero) {
  struct Case {
    double v, increment, expected;
  };
  const Case cases[] = {
      {49.763033175355451, 1, 50},
      {12.5, 5, 10},
      {17.5, 5, 20},
      {-0.47393364928909953, 1, 0},
      {0.7, 0.25, 0.75},
      {49.76, 0, 49.76},
      {49.76, -1, 49.76},
      {49.76, kNaN, 49.76},
      {1e300, 1e-300, 1e300},  // quotient far beyond int64
      {kInf, 1, kInf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapToIncrement(c.v, c.increment), c.expected) << c.v << " / " << c.increment;
  }
  // The product is taken in extended precision and then stored; in double it would differ.
  const double extended = static_cast<double>(2961.0L * 0.23);
  ASSERT_NE(extended, 2961.0 * 0.23) << "case does not discriminate";
  EXPECT_EQ(SnapToIncrement(681.03, 0.23), extended);
  EXPECT_TRUE(std::isnan(SnapToIncrement(kNaN, 1)));
}

// ---------------------------------------------------------------------------------------------
// Pointer dragging

// d = (x1 * span) / (Width - 2) + lo in extended precision, stored as a double.
double RawDrag(int x1, GaugeRange range, int width) {
  const long double span = static_cast<double>(static_cast<long double>(range.Hi) - range.Lo);
  return static_cast<double>(static_cast<long double>(x1) * span / (width - 2) + range.Lo);
}

// Guards against an off-by-one in x1, a wrong divisor, snapping the left end, and wrong snapping
// of the dragged value.
TEST(PointerToGaugeValue, WorkedExamples) {
  struct Case {
    const char* name;
    std::int16_t xPos;
    int width;
    GaugeRange range;
    double increment;
    double expected;
  };
  const GaugeRange r100{0, 100};
  const GaugeRange shifted{0.3, 100.3};
  const GaugeRange symmetric{-100, 100};
  const Case cases[] = {
      {"x 0", 0, 213, r100, 0, 0},
      {"left of gauge", -7, 213, r100, 0, 0},
      {"left of gauge snapped", -7, 213, r100, 1, 0},
      {"x 1 raw", 1, 213, r100, 0, RawDrag(2, r100, 213)},
      {"x 1 snapped", 1, 213, r100, 1, 1},
      {"x 104 raw", 104, 213, r100, 0, RawDrag(105, r100, 213)},
      {"x 104 snapped", 104, 213, r100, 1, 50},
      {"x 104 negative step", 104, 213, r100, -1, RawDrag(105, r100, 213)},
      {"x 210 exactly hi", 210, 213, r100, 0, 100},
      {"x 211 beyond hi", 211, 213, r100, 0, RawDrag(212, r100, 213)},
      {"x 211 snapped", 211, 213, r100, 1, 100},
      {"tie snaps down to even", 24, 202, r100, 5, 10},
      {"tie snaps up to even", 34, 202, r100, 5, 20},
      {"off-grid start, x 0", 0, 213, shifted, 1, 0.3},
      {"off-grid start, x 1", 1, 213, shifted, 1, 1},
      {"negative start", 104, 213, symmetric, 1, 0},
      {"x1 beyond int16", 32767, 213, r100, 0, RawDrag(32768, r100, 213)},
      {"huge quotient unsnapped", 104, 213, r100, 1e-300, RawDrag(105, r100, 213)},
      {"left end on a 2-pixel gauge", 0, 2, r100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> d = PointerToGaugeValue(c.xPos, c.width, c.range, c.increment);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, c.expected);
  }
  // The raw values agree with the described decimals.
  EXPECT_NEAR(RawDrag(2, r100, 213), 0.947867, 1e-6);
  EXPECT_NEAR(RawDrag(105, r100, 213), 49.763033, 1e-6);
  EXPECT_NEAR(RawDrag(212, r100, 213), 100.473933, 1e-6);
  EXPECT_NEAR(RawDrag(105, symmetric, 213), -0.473933, 1e-6);
}

// Guards against evaluating the dragged value, or any step of it, in double instead of extended
// precision.
TEST(PointerToGaugeValue, ExtendedPrecision) {
  struct Case {
    const char* name;
    std::int16_t xPos;
    int width;
    GaugeRange range;
    double withDoubleStep;  // what evaluating one step in double gives instead
  };
  const GaugeRange shifted{0.3, 100.3};
  const GaugeRange sevenths{0, 3.0 / 7.0};
  const Case cases[] = {
      {"everything in double", 1, 9, shifted, 2.0 * 100.0 / 7.0 + 0.3},
      {"product in double", 2, 213, sevenths,
       static_cast<double>(static_cast<long double>(3.0 * (3.0 / 7.0)) / 211)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double expected = RawDrag(c.xPos + 1, c.range, c.width);
    ASSERT_NE(expected, c.withDoubleStep) << "case does not discriminate";
    EXPECT_EQ(PointerToGaugeValue(c.xPos, c.width, c.range, 0), std::optional<double>(expected));
  }
}

// Guards against changing the value when the span is not positive or the divisor not positive.
TEST(PointerToGaugeValue, MovesThatChangeNothing) {
  struct Case {
    const char* name;
    std::int16_t xPos;
    int width;
    GaugeRange range;
  };
  constexpr int kMinInt = std::numeric_limits<int>::min();
  const Case cases[] = {
      {"empty range, x 0", 0, 213, ChooseGaugeRange(0, 0, 0, 0)},
      {"empty range, x 104", 104, 213, ChooseGaugeRange(0, 0, 0, 0)},
      {"reversed range", 104, 213, {20, 0}},
      {"NaN range", 104, 213, {kNaN, 100}},
      {"width 2", 5, 2, {0, 100}},
      {"width 1", 5, 1, {0, 100}},
      {"width 0", 5, 0, {0, 100}},
      {"width int min", 5, kMinInt, {0, 100}},
      {"NaN result", 5, 213, {-kInf, kInf}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointerToGaugeValue(c.xPos, c.width, c.range, 1), std::nullopt);
  }
}

}  // namespace

namespace {

// Guards against an infinite step that snapped every pointer position to NaN (0 x inf).
TEST(GaugeMathNonFinite, NonFiniteIncrementGaugeLeavesTheValueUnsnapped) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double step : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(step);
    const std::optional<double> v = kelo::PointerToGaugeValue(1, 10, {0, 100}, step);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, 25.0);
    EXPECT_EQ(kelo::SnapToIncrement(37.5, step), 37.5);
  }
}

}  // namespace

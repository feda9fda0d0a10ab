#include "kelo/GaugeMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kelo {

namespace {

using Limits32 = std::numeric_limits<int>;

// 2^63 as a long double: the first value above the int64_t range, exactly representable.
constexpr long double kTwoPow63 = 9223372036854775808.0L;

// Round(x) bounded to [lo, hi] (lo <= hi). x must not be NaN. Bounding before rounding gives the
// same result as rounding first, because lo and hi are integers, and it never overflows.
std::int64_t RoundWithin(long double x, std::int64_t lo, std::int64_t hi) {
  if (x <= static_cast<long double>(lo)) return lo;
  if (x >= static_cast<long double>(hi)) return hi;
  return *RoundHalfEven(x);  // x lies strictly between two int32-range integers here
}

int SaturateToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, Limits32::min(), Limits32::max()));
}

}  // namespace

std::optional<std::int64_t> RoundHalfEven(long double x) {
  if (!std::isfinite(x)) return std::nullopt;
  // floor and the subtraction below are exact, so the result does not depend on the current
  // rounding mode.
  long double r = std::floor(x);
  const long double frac = x - r;
  if (frac > 0.5L || (frac == 0.5L && std::fmod(r, 2.0L) != 0.0L)) r += 1.0L;
  if (r < -kTwoPow63 || r >= kTwoPow63) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

GaugeRange ChooseGaugeRange(double gaugeMin, double gaugeMax, double minValue, double maxValue) {
  if (gaugeMin == 0.0 && gaugeMax == 0.0) return {minValue, maxValue};
  return {gaugeMin, gaugeMax};
}

double RangeSpan(const GaugeRange& range) {
  return static_cast<double>(static_cast<long double>(range.Hi) - range.Lo);
}

double DrawingSpan(const GaugeRange& range) {
  const double span = RangeSpan(range);
  return span > 0.0 ? span : 100.0;
}

GaugeBar ComputeGaugeBar(double value, double center, const GaugeRange& range, int boundsLeft,
                         int boundsTop, int boundsRight, int boundsBottom) {
  const long double lo = range.Lo;
  const long double hi = range.Hi;
  const long double v = value;
  const long double c = center;
  const long double span = DrawingSpan(range);

  // Taken in 64 bits so that no rectangle, however odd, overflows the bar scale.
  const std::int64_t w = std::int64_t{boundsRight} - boundsLeft - 1;
  const long double wl = static_cast<long double>(w);
  // Positions saturate at W on the right as described; on the left every position <= 0 draws the
  // same picture, so -(|W| + 1) bounds them without changing a pixel.
  const std::int64_t maxX = std::clamp<std::int64_t>(w, Limits32::min(), Limits32::max());
  const std::int64_t minX =
      std::clamp<std::int64_t>(-(std::abs(w) + 1), Limits32::min(), Limits32::max());
  const auto position = [&](long double at) -> int {
    const long double x = (at - lo) * wl / span + 1;
    if (std::isnan(x)) return static_cast<int>(minX);
    return static_cast<int>(RoundWithin(x, minX, maxX));
  };
  // The weight is bounded to 0..257 so that the blend stays between the two colours.
  const auto weight = [](long double x) -> int {
    if (std::isnan(x)) return 0;
    return static_cast<int>(RoundWithin(x, 0, 257));
  };

  GaugeBar bar;
  bar.ValueX = position(v);
  bar.BarLeft = boundsLeft;
  bar.BarTop = boundsTop;
  bar.BarRight = bar.ValueX;
  // The bar's bottom is the bounds' height plus one, not the bounds' bottom plus one.
  bar.BarBottom = SaturateToInt(std::int64_t{boundsBottom} - boundsTop + 1);
  bar.TwoSided = lo < c && c < hi;

  if (!bar.TwoSided) {
    bar.Filled = bar.ValueX > 0;
    bar.Weight = weight((v - lo) * 256 / span + 1);
    return bar;
  }

  bar.CenterX = position(c);
  bar.BarLeft = std::min(bar.CenterX, bar.ValueX);
  bar.BarRight = std::max(bar.CenterX, bar.ValueX);
  // A NaN value compares unequal to every centre; it draws no bar rather than one from the left.
  bar.Filled = !std::isnan(v) && v != c;
  // The weight measures the distance from the centre relative to the value's side of the range.
  if (v > c) {
    bar.Weight = weight((v - c) * 256 / (hi - c) + 1);
  } else {
    bar.Weight = weight((c - v) * 256 / (c - lo) + 1);
  }
  return bar;
}

std::uint32_t BlendColor(std::uint32_t beginRgb, std::uint32_t endRgb, int weight) {
  const std::int32_t e = std::clamp(weight, 0, 257);
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::int32_t b = static_cast<std::int32_t>((beginRgb >> shift) & 0xFFu);
    const std::int32_t n = static_cast<std::int32_t>((endRgb >> shift) & 0xFFu);
    // C++ integer division truncates toward zero, as the blend requires.
    const std::int32_t channel = b + ((n - b) * e) / 256;
    result |= static_cast<std::uint32_t>(channel) << shift;
  }
  return result;
}

double SnapToIncrement(double v, double increment) {
  // An infinite step would give Round(v / inf) x inf = 0 x inf = NaN.
  if (!(increment > 0.0) || std::isinf(increment)) return v;
  const std::optional<std::int64_t> steps = RoundHalfEven(static_cast<long double>(v) / increment);
  if (!steps) return v;
  return static_cast<double>(static_cast<long double>(*steps) * increment);
}

std::optional<double> PointerToGaugeValue(std::int16_t xPos, int gaugeWidth,
                                          const GaugeRange& range, double incrementGauge) {
  const int x1 = xPos + 1;  // int arithmetic: no wrap at the int16 limits
  const double span = RangeSpan(range);
  if (!(span > 0.0)) return std::nullopt;  // unlike drawing, there is no fallback span here
  if (x1 <= 1) return range.Lo;            // the left end is Lo exactly, never snapped
  const std::int64_t divisor = std::int64_t{gaugeWidth} - 2;
  if (divisor <= 0) return std::nullopt;
  const double d = static_cast<double>(
      static_cast<long double>(x1) * span / static_cast<long double>(divisor) + range.Lo);
  if (std::isnan(d)) return std::nullopt;
  return SnapToIncrement(d, incrementGauge);
}

}  // namespace kelo

#pragma once

/// \file
/// Geometry and colour arithmetic of the gauge strip: where the value bar lies, how its colour is
/// blended, and which value a pointer position on the strip stands for. Pure functions with no
/// toolkit dependency; the gauge control reads its settings, calls these and draws the result.
///
/// Arithmetic convention: expressions are evaluated from double inputs in long double (x87 80-bit
/// extended on x86-64) in the order written, and rounded to double only where a result is stored
/// as a double. Rounding is to the nearest integer with ties to even, into a signed 64-bit integer.
///
/// Letters in these comments: xv is the pixel column of the value, xc that of the centre value,
/// e the colour weight (on a scale of 256), W the last column of the drawing rectangle
/// ((right - left) - 1), and b and n one channel (red, green or blue) of the begin and of the end
/// colour.

#include <cstdint>
#include <optional>

namespace kelo {

/// Nearest integer to x, a tie going to the even neighbour. nullopt when x is NaN or infinite, or
/// when the rounded result lies outside the range of int64_t. Independent of the current
/// floating-point rounding mode.
std::optional<std::int64_t> RoundHalfEven(long double x);

/// The display range of the gauge.
struct GaugeRange {
  double Lo;  ///< the value at the strip's left edge
  double Hi;  ///< the value at the strip's right edge
};

/// The gauge range when it is set, else the value range: MinValue..MaxValue is used only when both
/// gauge ends are exactly 0; a gauge range with one end 0 is used as it stands.
GaugeRange ChooseGaugeRange(double gaugeMin, double gaugeMax, double minValue, double maxValue);

/// Hi - Lo stored as a double (the difference is taken in extended precision first). Negative, zero
/// or NaN when the range is empty or reversed; callers decide what that means.
double RangeSpan(const GaugeRange& range);

/// The span used for drawing: RangeSpan, or 100 when that is not greater than 0 (also for NaN), so
/// an empty or reversed range still draws from Lo.
double DrawingSpan(const GaugeRange& range);

/// Everything one paint needs beyond the colours. Coordinates are pixels counted from x = 0 of the
/// drawing rectangle's coordinate system; rectangles exclude their right and bottom edges.
struct GaugeBar {
  int BarLeft = 0;        ///< bar rectangle
  int BarTop = 0;         ///< the top of the bounds
  int BarRight = 0;       ///< the bar's right edge (outside it)
  int BarBottom = 0;      ///< (bottom - top) + 1 of the bounds, i.e. the bounds' height plus one
  int ValueX = 0;         ///< xv, the position of the value
  bool Filled = false;    ///< one-sided: ValueX > 0; two-sided: value differs from the centre
  bool TwoSided = false;  ///< Lo < centre < Hi, strictly
  int CenterX = 0;        ///< xc, the column of the centre line; meaningful only when TwoSided
  int Weight = 0;         ///< colour weight e on a scale of 256, bounded to 0..257
};

/// Lays out the bar for `value` within `range`, drawn into the rectangle bounds (left, top, right,
/// bottom), with `center` the centre value of the two-sided mode.
///
/// Within the range every result is the described one. Beyond it:
/// - positions saturate at W = (right - left) - 1 on the right, and at -(|W| + 1) on the left;
///   every position <= 0 is equally invisible (one-sided: not filled; two-sided: the part left of
///   x = 0 lies outside the drawing), so the picture is unchanged and no value overflows int;
/// - the weight is bounded to 0..257, which keeps every channel of the blend between the begin and
///   the end colour;
/// - a NaN value draws no bar (Filled false, ValueX at its left bound, Weight 0). A NaN range end
///   falls back to span 100 like any empty range; a NaN centre gives the one-sided mode.
GaugeBar ComputeGaugeBar(double value, double center, const GaugeRange& range, int boundsLeft,
                         int boundsTop, int boundsRight, int boundsBottom);

/// Blends two RGB colours (0x00BBGGRR, already resolved from system colours; the high byte is
/// ignored): each channel is b + ((n - b) * weight) div 256, the division truncating toward zero;
/// the result is red + green * 256 + blue * 65536. Weights 0 and 1 give the begin colour, 256 and
/// 257 the end colour. A weight outside 0..257 is bounded to it first, so every channel stays
/// within the begin-to-end interval and no channel spills into its neighbour.
std::uint32_t BlendColor(std::uint32_t beginRgb, std::uint32_t endRgb, int weight);

/// Snaps v to whole multiples of increment counted from zero: Round(v / increment) * increment,
/// stored as a double. v is returned unchanged when increment is not greater than 0, infinite or
/// NaN, and when the quotient is not finite or does not fit int64_t.
double SnapToIncrement(double v, double increment);

/// The value that a pointer at client x coordinate xPos on a gauge `gaugeWidth` pixels wide stands
/// for, snapped to incrementGauge when that is finite and greater than 0. The caller writes the
/// result to Value, whose write clamps it.
///
/// nullopt means the move changes nothing: the range's span is not greater than 0 (or NaN), the
/// divisor gaugeWidth - 2 is not positive, or the result would be NaN. A pointer at x <= 0 gives
/// Lo exactly, without snapping and without dividing, so it holds even on a gauge 2 pixels wide.
std::optional<double> PointerToGaugeValue(std::int16_t xPos, int gaugeWidth,
                                          const GaugeRange& range, double incrementGauge);

}  // namespace kelo

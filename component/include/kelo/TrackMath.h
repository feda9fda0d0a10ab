#pragma once

/// \file
/// Conversions of the popup track bar: from the value to a track position, and from the pointer's
/// screen position (through the rectangles the track bar reports) back to a value. Pure functions
/// with no toolkit dependency; the spin edit queries the track bar and calls these.
///
/// Arithmetic convention as in GaugeMath.h: long double from double inputs in the order written,
/// rounded to double only where a result is stored as a double; Round is ties-to-even into int64_t.
///
/// Orientation: a horizontal track's position grows from left to right, a vertical one's from top
/// to bottom, so in vertical orientation MinValue lies at the bottom (position Max).

#include <cstdint>
#include <functional>

namespace kelo {

/// The fixed scale of the popup's track: positions 0..1000.
inline constexpr std::int32_t kTrackScale = 1000;

/// A point in the track bar's client coordinates.
struct TrackPoint {
  std::int32_t X = 0;  ///< pixels to the right
  std::int32_t Y = 0;  ///< pixels down
  /// Points are equal when both coordinates are.
  friend bool operator==(const TrackPoint&, const TrackPoint&) = default;
};

/// Left, top, right, bottom; the right and bottom edges lie outside.
struct TrackRect {
  std::int32_t Left = 0;    ///< the first column inside
  std::int32_t Top = 0;     ///< the first row inside
  std::int32_t Right = 0;   ///< the first column outside
  std::int32_t Bottom = 0;  ///< the first row outside
};

/// The popup window's client-to-screen conversion.
using TrackClientToScreen = std::function<TrackPoint(TrackPoint client)>;

/// The position to write to the track bar for `value`. The span MaxValue - MinValue (stored as a
/// double) is replaced by 100 when it is not greater than 0 or NaN; p = Round((value - MinValue) *
/// 1000 / span), limited to 1000 from above only; horizontal gives p, vertical trackMax - p.
///
/// The result is not limited from below: a value below MinValue gives a negative position
/// (horizontal) or one above trackMax (vertical), which the track bar's own limit shows at the
/// MinValue end. Where p has no 32-bit value (below that range, or a NaN value) p is taken as 0,
/// the MinValue end; a vertical result beyond the 32-bit range saturates, which shows the same.
std::int32_t ValueToTrackPosition(double value, double minValue, double maxValue, bool vertical,
                                  std::int32_t trackMax = kTrackScale);

/// The value that the pointer (screen coordinates) stands for, from the track bar's channel and
/// thumb rectangles (its client coordinates, as reported; a vertical channel with its axes
/// exchanged). The channel's corners are converted with the popup window's clientToScreen, not the
/// track bar's: its offset inside the popup is not added.
///
/// Along the track axis, with a, b the converted channel ends, t the thumb's size and p the
/// pointer: L = b - a - t, d = p - a - t, n = d (horizontal) or L - d (vertical), limited to
/// 0..L; v = ((MaxValue - MinValue) * n) / L + MinValue, then snapped to whole multiples of
/// incrementGauge counted from zero when that is finite and greater than 0. Not clamped: the
/// value write clamps.
///
/// A usable length L of 0 or less gives MinValue (then snapped). A quotient v / incrementGauge
/// that does not fit int64_t leaves v unsnapped. Coordinates are taken in 64 bits, so no
/// rectangle overflows.
double PointerToValue(TrackPoint pointer, const TrackRect& channel, const TrackRect& thumb,
                      const TrackClientToScreen& clientToScreen, bool vertical, double minValue,
                      double maxValue, double incrementGauge);

}  // namespace kelo

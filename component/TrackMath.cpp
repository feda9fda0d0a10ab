#include "kelo/TrackMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "kelo/GaugeMath.h"

namespace kelo {

namespace {

using Limits32 = std::numeric_limits<std::int32_t>;

std::int32_t Saturate32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, Limits32::min(), Limits32::max()));
}

}  // namespace

std::int32_t ValueToTrackPosition(double value, double minValue, double maxValue, bool vertical,
                                  std::int32_t trackMax) {
  double span = static_cast<double>(static_cast<long double>(maxValue) - minValue);
  if (!(span > 0.0)) span = 100.0;
  const long double q = (static_cast<long double>(value) - minValue) * kTrackScale / span;

  std::int64_t p = 0;  // NaN, and p below the 32-bit range: the MinValue end
  if (q >= kTrackScale) {
    // Every q from 1000 up (also beyond int64_t, or infinite) rounds to 1000 or more.
    p = kTrackScale;
  } else if (const std::optional<std::int64_t> rounded = RoundHalfEven(q);
             rounded && *rounded >= Limits32::min()) {
    p = *rounded;
  }
  return Saturate32(vertical ? std::int64_t{trackMax} - p : p);
}

double PointerToValue(TrackPoint pointer, const TrackRect& channel, const TrackRect& thumb,
                      const TrackClientToScreen& clientToScreen, bool vertical, double minValue,
                      double maxValue, double incrementGauge) {
  // A vertical channel is reported with its axes exchanged: left and right are its vertical
  // extent, top and bottom its horizontal one.
  const TrackPoint a = vertical ? clientToScreen({channel.Top, channel.Left})
                                : clientToScreen({channel.Left, channel.Top});
  const TrackPoint b = vertical ? clientToScreen({channel.Bottom, channel.Right})
                                : clientToScreen({channel.Right, channel.Bottom});
  const std::int64_t t =
      vertical ? std::int64_t{thumb.Bottom} - thumb.Top : std::int64_t{thumb.Right} - thumb.Left;
  const std::int64_t along_a = vertical ? a.Y : a.X;
  const std::int64_t along_b = vertical ? b.Y : b.X;
  const std::int64_t along_p = vertical ? pointer.Y : pointer.X;

  const std::int64_t length = along_b - along_a - t;
  double v = minValue;
  // The division is undefined for L = 0; a negative L ends with n = 0 and so gives MinValue, and
  // L = 0 gives the same.
  if (length > 0) {
    const std::int64_t d = along_p - along_a - t;
    const std::int64_t n = std::clamp<std::int64_t>(vertical ? length - d : d, 0, length);
    v = static_cast<double>((static_cast<long double>(maxValue) - minValue) *
                                static_cast<long double>(n) / static_cast<long double>(length) +
                            minValue);
  }
  return SnapToIncrement(v, incrementGauge);
}

}  // namespace kelo

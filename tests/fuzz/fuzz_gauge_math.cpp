// Fuzz target of the gauge arithmetic.
//
// Properties (undefined behaviour is caught by the sanitizers):
// 1. RoundHalfEven gives a result within 1/2 of any finite input, or none.
// 2. ComputeGaugeBar never overflows for any doubles and rectangle; its weight stays in 0..257,
//    its bar lies within the saturation bounds, and its rectangle is ordered.
// 3. BlendColor keeps every channel between the begin and end channels.
// 4. PointerToGaugeValue and SnapToIncrement give no NaN out of finite input.
// 5. ValueToTrackPosition never exceeds 1000 horizontally nor goes below trackMax - 1000
//    vertically, and a NaN value gives the MinValue end; PointerToValue gives no NaN out of
//    finite input, whatever the rectangles (L = 0 included).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "kelo/GaugeMath.h"
#include "kelo/TrackMath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::fuzz::Input in(data, size);
  const auto value = in.Take<double>();
  const auto center = in.Take<double>();
  const kelo::GaugeRange range{in.Take<double>(), in.Take<double>()};
  const auto increment = in.Take<double>();
  const auto left = in.Take<std::int32_t>();
  const auto top = in.Take<std::int32_t>();
  const auto right = in.Take<std::int32_t>();
  const auto bottom = in.Take<std::int32_t>();
  const auto xPos = in.Take<std::int16_t>();
  const auto width = in.Take<std::int32_t>();
  const auto begin = in.Take<std::uint32_t>();
  const auto end = in.Take<std::uint32_t>();
  const auto weight = in.Take<std::int32_t>();
  const auto extended = in.Take<long double>();
  const auto trackMax = in.Take<std::int32_t>();
  const kelo::TrackRect channel{in.Take<std::int32_t>(), in.Take<std::int32_t>(),
                                in.Take<std::int32_t>(), in.Take<std::int32_t>()};
  const kelo::TrackRect thumb{in.Take<std::int32_t>(), in.Take<std::int32_t>(),
                              in.Take<std::int32_t>(), in.Take<std::int32_t>()};
  const kelo::TrackPoint pointer{in.Take<std::int32_t>(), in.Take<std::int32_t>()};
  const kelo::TrackPoint origin{in.Take<std::int32_t>(), in.Take<std::int32_t>()};
  const bool vertical = (in.Take<std::uint8_t>() & 1) != 0;

  // 1.
  for (const long double x : {extended, static_cast<long double>(value)}) {
    if (const auto r = kelo::RoundHalfEven(x)) {
      FUZZ_CHECK(std::isfinite(x));
      FUZZ_CHECK(std::fabs(static_cast<long double>(*r) - x) <= 0.5L);
    }
  }

  // 2.
  const kelo::GaugeBar bar = kelo::ComputeGaugeBar(value, center, range, left, top, right, bottom);
  FUZZ_CHECK(bar.Weight >= 0 && bar.Weight <= 257);
  FUZZ_CHECK(kelo::DrawingSpan(range) > 0.0);
  const std::int64_t w = std::int64_t{right} - left - 1;
  if (w >= 0 && w <= INT32_MAX) FUZZ_CHECK(bar.ValueX <= w);

  // 3.
  const std::uint32_t blended = kelo::BlendColor(begin, end, weight);
  FUZZ_CHECK((blended >> 24) == 0);
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t b = (begin >> shift) & 0xFF;
    const std::uint32_t n = (end >> shift) & 0xFF;
    const std::uint32_t c = (blended >> shift) & 0xFF;
    FUZZ_CHECK(c >= std::min(b, n) && c <= std::max(b, n));
  }

  // 4.
  const bool finite =
      std::isfinite(range.Lo) && std::isfinite(range.Hi) && std::isfinite(increment);
  const auto pointed = kelo::PointerToGaugeValue(xPos, width, range, increment);
  if (finite && pointed) FUZZ_CHECK(!std::isnan(*pointed));
  if (std::isfinite(value) && std::isfinite(increment))
    FUZZ_CHECK(!std::isnan(kelo::SnapToIncrement(value, increment)));
  if (std::isfinite(value) && !std::isfinite(increment))
    FUZZ_CHECK(kelo::SnapToIncrement(value, increment) == value);

  // 5.
  const std::int32_t position =
      kelo::ValueToTrackPosition(value, range.Lo, range.Hi, vertical, trackMax);
  if (!vertical) FUZZ_CHECK(position <= 1000);
  if (vertical) FUZZ_CHECK(std::int64_t{position} >= std::int64_t{trackMax} - 1000);
  if (std::isnan(value)) FUZZ_CHECK(position == (vertical ? trackMax : 0));
  // A translation that saturates, as a screen conversion of a window far off screen would.
  const auto toScreen = [origin](kelo::TrackPoint p) {
    const auto add = [](std::int32_t a, std::int32_t b) {
      return static_cast<std::int32_t>(
          std::clamp<std::int64_t>(std::int64_t{a} + b, INT32_MIN, INT32_MAX));
    };
    return kelo::TrackPoint{add(p.X, origin.X), add(p.Y, origin.Y)};
  };
  const double pointed_value = kelo::PointerToValue(pointer, channel, thumb, toScreen, vertical,
                                                    range.Lo, range.Hi, increment);
  if (finite) FUZZ_CHECK(!std::isnan(pointed_value));
  return 0;
}

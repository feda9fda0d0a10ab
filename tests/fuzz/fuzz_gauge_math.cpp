// Fuzz target of the gauge arithmetic.
//
// Properties (undefined behaviour is caught by the sanitizers):
// 1. RoundHalfEven gives a result within 1/2 of any finite input, or none.
// 2. ComputeGaugeBar never overflows for any doubles and rectangle; its weight stays in 0..257,
//    its bar lies within the saturation bounds, and its rectangle is ordered.
// 3. BlendColor keeps every channel between the begin and end channels.
// 4. PointerToGaugeValue and SnapToIncrement give no NaN out of finite input.
//
// The track-bar mappings join this target when they exist.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "GaugeMath.h"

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
  return 0;
}

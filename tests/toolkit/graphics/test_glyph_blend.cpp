// Glyph coverage blended onto pixels, against the rule evaluated one channel at a time: every
// row width the vector paths split differently (shorter than one register, whole registers,
// registers and a tail), coverage runs of 0, 255 and in between, and pixels with a top byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "GlyphBlend.h"

namespace {

using tk::TColor;

std::uint32_t Expected(std::uint8_t a, std::uint32_t pixel, TColor colour) {
  if (a == 0) return pixel;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (colour >> shift) & 0xFF;
    const std::uint32_t p = (pixel >> shift) & 0xFF;
    out |= ((c * a + p * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

TEST(GlyphBlend, EveryWidthBlendsEachPixelByTheRuleAndLeavesTheRestOfTheRow) {
  std::mt19937 random(7);
  const TColor colours[] = {0x000000, 0xFFFFFF, 0x1F7FD3};
  for (const TColor colour : colours) {
    for (std::size_t width = 1; width <= 37; ++width) {
      SCOPED_TRACE(::testing::Message() << "width " << width << " colour " << colour);
      constexpr std::size_t kHeight = 5;
      // Rows longer than the block: what lies beyond it must not change.
      const std::size_t coverageStride = width + 3;
      const std::size_t dstStride = width + 9;
      std::vector<std::uint8_t> coverage(coverageStride * kHeight);
      for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Runs of blank and solid coverage as glyphs have them, with edges in between.
        const std::uint32_t kind = random() % 4;
        coverage[i] = kind == 0 ? 0 : kind == 1 ? 255 : std::uint8_t(random());
      }
      // A row with no coverage at all is skipped whole.
      std::fill_n(coverage.begin() + std::ptrdiff_t(coverageStride), width, std::uint8_t{0});
      std::vector<std::uint32_t> dst(dstStride * kHeight);
      for (std::uint32_t& p : dst) p = random();
      const std::vector<std::uint32_t> before = dst;

      tk::detail::BlendCoverage(coverage.data(), coverageStride, dst.data(), dstStride, width,
                                kHeight, colour);
      for (std::size_t y = 0; y < kHeight; ++y) {
        for (std::size_t x = 0; x < dstStride; ++x) {
          const std::uint32_t old = before[y * dstStride + x];
          const std::uint32_t want =
              x < width ? Expected(coverage[y * coverageStride + x], old, colour) : old;
          ASSERT_EQ(dst[y * dstStride + x], want) << "x " << x << " y " << y;
        }
      }
    }
  }
}

}  // namespace

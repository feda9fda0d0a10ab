#include "GlyphBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tk::detail {

namespace {

// Every channel of colour * a + pixel * (255 - a) + 127 fits in 16 bits (at most
// 255 * 255 + 127), and for such x, x / 255 is (x + 1 + x / 256) / 256 exactly.

// One pixel: the three channels in their own 16-bit lanes of a 64-bit word (blue at bit 0, red
// at bit 16, green at bit 32), so one multiply and add works on all of them without carries.
constexpr std::uint64_t kLanes = 0x000000FF00FF00FFull;
constexpr std::uint64_t kOnes = 0x0000000100010001ull;

std::uint64_t Spread(std::uint32_t rgb) {
  return (rgb & 0xFF00FFu) | (std::uint64_t(rgb & 0xFF00u) << 24);
}

std::uint32_t Gather(std::uint64_t lanes) {
  return std::uint32_t(lanes & 0xFF00FFu) | (std::uint32_t(lanes >> 24) & 0xFF00u);
}

std::uint64_t DivideBy255(std::uint64_t x) {
  return ((x + kOnes + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Pixel by pixel: coverage 0 keeps the pixel, 255 stores the colour.
void BlendPixels(TColor colour, std::uint64_t colourLanes, const std::uint8_t* coverage,
                 std::uint32_t* dst, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x) {
    const unsigned a = coverage[x];
    if (a == 0) continue;
    if (a == 255) {
      dst[x] = colour;
      continue;
    }
    dst[x] = Gather(DivideBy255(colourLanes * a + Spread(dst[x]) * (255 - a) + 127 * kOnes));
  }
}

#if defined(__SSE2__)
// Four pixels at once, each channel in a 16-bit lane.
class TBlend4 {
 public:
  explicit TBlend4(TColor colour)
      : FColour(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128())) {}

  // pixels blended by the coverage bytes in coverage4 (lowest byte for the first pixel).
  __m128i operator()(__m128i pixels, std::uint32_t coverage4) const {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_cvtsi32_si128(int(coverage4));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);  // each pixel's coverage in its four bytes
    const __m128i lo = Mix(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(a, zero));
    const __m128i hi = Mix(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(a, zero));
    const __m128i mixed = _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0xFFFFFF));
    // Uncovered pixels keep every bit, top byte included.
    const __m128i keep = _mm_cmpeq_epi32(a, zero);
    return _mm_or_si128(_mm_and_si128(keep, pixels), _mm_andnot_si128(keep, mixed));
  }

 private:
  __m128i Mix(__m128i pixel, __m128i a) const {
    const __m128i x =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(FColour, a),
                                    _mm_mullo_epi16(pixel, _mm_sub_epi16(_mm_set1_epi16(255), a))),
                      _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
  }

  __m128i FColour;  // the channels of two pixels of the colour, 16 bits each
};

std::uint32_t Load4(const std::uint8_t* bytes) {
  std::uint32_t v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

void Blend4(const TBlend4& blend, std::uint32_t coverage4, std::uint32_t* dst) {
  __m128i pixels;
  std::memcpy(&pixels, dst, sizeof pixels);
  const __m128i mixed = blend(pixels, coverage4);
  std::memcpy(dst, &mixed, sizeof mixed);
}

// width >= 4.
void BlendRow(const TBlend4& blend, const std::uint8_t* coverage, std::uint32_t* dst,
              std::size_t width) {
  std::size_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const std::uint32_t a = Load4(coverage + x);
    if (a != 0) Blend4(blend, a, dst + x);
  }
  if (x == width) return;
  // The last one to three pixels: the four ending the row, read after the stores above, with
  // the coverage of those already blended set to 0 so they are kept as they are now.
  const std::size_t last = width - 4;
  const std::uint32_t a = Load4(coverage + last) & (~0u << (8 * (x - last)));
  if (a != 0) Blend4(blend, a, dst + last);
}
#endif

}  // namespace

void BlendCoverage(const std::uint8_t* coverage, std::size_t coverageStride, std::uint32_t* dst,
                   std::size_t dstStride, std::size_t width, std::size_t height, TColor colour) {
  const std::uint64_t colourLanes = Spread(colour);
#if defined(__SSE2__)
  if (width >= 4) {
    const TBlend4 blend(colour);
    for (; height > 0; --height, coverage += coverageStride, dst += dstStride) {
      BlendRow(blend, coverage, dst, width);
    }
    return;
  }
#endif
  for (; height > 0; --height, coverage += coverageStride, dst += dstStride) {
    BlendPixels(colour, colourLanes, coverage, dst, width);
  }
}

}  // namespace tk::detail

#include "GlyphBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include "RasterOps.h"
#define TK_BLEND_AVX2 1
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

#if defined(TK_BLEND_AVX2)
// Eight pixels at once, with TBlend4's arithmetic: most glyphs are at most eight pixels wide, so
// a glyph's row is one step.
#define TK_AVX2 __attribute__((target("avx2")))

TK_AVX2 __m256i Mix8(__m256i colour, __m256i pixel, __m256i a) {
  const __m256i x = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(colour, a),
                       _mm256_mullo_epi16(pixel, _mm256_sub_epi16(_mm256_set1_epi16(255), a))),
      _mm256_set1_epi16(127));
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// pixels blended by the coverage bytes in coverage8 (lowest byte for the first pixel); colour
// holds the colour's channels in 16-bit lanes, twice in each 128-bit half.
TK_AVX2 __m256i Blend8(__m256i colour, __m256i pixels, std::uint64_t coverage8) {
  const __m256i zero = _mm256_setzero_si256();
  // Each pixel's coverage in its four bytes.
  const __m256i a =
      _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(coverage8))),
                         _mm256_set1_epi32(0x01010101));
  const __m256i lo =
      Mix8(colour, _mm256_unpacklo_epi8(pixels, zero), _mm256_unpacklo_epi8(a, zero));
  const __m256i hi =
      Mix8(colour, _mm256_unpackhi_epi8(pixels, zero), _mm256_unpackhi_epi8(a, zero));
  const __m256i mixed = _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0xFFFFFF));
  // Uncovered pixels keep every bit, top byte included.
  return _mm256_blendv_epi8(mixed, pixels, _mm256_cmpeq_epi32(a, zero));
}

TK_AVX2 void Blend8At(__m256i colour, std::uint64_t coverage8, std::uint32_t* dst) {
  __m256i pixels;
  std::memcpy(&pixels, dst, sizeof pixels);
  const __m256i mixed = Blend8(colour, pixels, coverage8);
  std::memcpy(dst, &mixed, sizeof mixed);
}

// width >= 4.
TK_AVX2 void BlendRowsAvx2(const std::uint8_t* coverage, std::size_t coverageStride,
                           std::uint32_t* dst, std::size_t dstStride, std::size_t width,
                           std::size_t height, TColor colour) {
  const __m256i colour16 =
      _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), _mm256_setzero_si256());
  if (width < 8) {
    // Four to seven pixels: the coverage from the four bytes that start the row and the four that
    // end it (where they overlap they are the same bytes); the pixels past the row stay unread
    // and unwritten.
    const __m256i inRow = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(width)),
                                             _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    for (; height > 0; --height, coverage += coverageStride, dst += dstStride) {
      const std::uint64_t a =
          Load4(coverage) | (std::uint64_t(Load4(coverage + width - 4)) << (8 * (width - 4)));
      if (a == 0) continue;
      int* pixels = reinterpret_cast<int*>(dst);
      _mm256_maskstore_epi32(pixels, inRow,
                             Blend8(colour16, _mm256_maskload_epi32(pixels, inRow), a));
    }
    return;
  }
  for (; height > 0; --height, coverage += coverageStride, dst += dstStride) {
    std::size_t x = 0;
    std::uint64_t a;
    for (; x + 8 <= width; x += 8) {
      std::memcpy(&a, coverage + x, sizeof a);
      if (a != 0) Blend8At(colour16, a, dst + x);
    }
    if (x == width) continue;
    // The last one to seven pixels: the eight ending the row, read after the stores above, with
    // the coverage of those already blended set to 0 so they are kept as they are now.
    const std::size_t last = width - 8;
    std::memcpy(&a, coverage + last, sizeof a);
    a &= ~std::uint64_t{0} << (8 * (x - last));
    if (a != 0) Blend8At(colour16, a, dst + last);
  }
}

#undef TK_AVX2

// Read once at start-up; it never changes while the process runs.
const bool kBlendAvx2 = CpuHasAvx2();
#endif

}  // namespace

void BlendCoverage(const std::uint8_t* coverage, std::size_t coverageStride, std::uint32_t* dst,
                   std::size_t dstStride, std::size_t width, std::size_t height, TColor colour) {
  const std::uint64_t colourLanes = Spread(colour);
#if defined(TK_BLEND_AVX2)
  if (width >= 4 && kBlendAvx2)
    return BlendRowsAvx2(coverage, coverageStride, dst, dstStride, width, height, colour);
#endif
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

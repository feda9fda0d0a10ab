#pragma once
// Blending of 8-bit glyph coverage onto pixels in a text colour.

#include <cstddef>
#include <cstdint>

#include "tk/graphics/Color.h"

namespace tk::detail {

// Blends colour (plain RGB) over a block of width x height pixels with coverage a = coverage
// byte: each channel becomes (colour * a + pixel * (255 - a) + 127) / 255, rounded down.
// Coverage 255 stores colour; coverage 0 leaves the pixel alone, top byte included; blended
// pixels come out as plain RGB. The strides count bytes of coverage and pixels of dst.
void BlendCoverage(const std::uint8_t* coverage, std::size_t coverageStride, std::uint32_t* dst,
                   std::size_t dstStride, std::size_t width, std::size_t height, TColor colour);

}  // namespace tk::detail

#pragma once
// Row loops of the raster operations: one row of pixels combined at a time, the common
// operations on their own loops and every other one through its word-wide masks.

#include <cstddef>
#include <cstdint>

#include "tk/graphics/Color.h"
#include "tk/graphics/RasterOp.h"

namespace tk::detail {

// One operation with its pattern, prepared once per copy and applied row by row.
class TRowOp {
 public:
  TRowOp(std::uint32_t rop, TColor pattern);

  // dst[i] = rop(pattern, src[i], dst[i]) for n pixels. src may equal dst but must not overlap
  // it otherwise. Results are plain RGB (top byte 0); only the low 24 bits of inputs count.
  void Combine(const std::uint32_t* src, std::uint32_t* dst, std::size_t n) const;
  // Combine on height rows of n pixels, the source rows srcStride and the destination rows
  // dstStride pixels apart: the operation is chosen once for all of them.
  void CombineRows(const std::uint32_t* src, std::size_t srcStride, std::uint32_t* dst,
                   std::size_t dstStride, std::size_t n, std::size_t height) const;
  // As Combine with the same source value s for every pixel.
  void CombineSolid(TColor s, std::uint32_t* dst, std::size_t n) const;

 private:
  std::uint8_t FIndex;
  TRopMasks FMasks;
};

// dst[i] = value for n pixels.
void FillPixels(std::uint32_t* dst, std::size_t n, std::uint32_t value);

// FillPixels on height rows of width pixels each, the rows stride pixels apart.
void FillRows(std::uint32_t* dst, std::size_t stride, std::size_t width, std::size_t height,
              std::uint32_t value);

// dst[i] = src[i] (low 24 bits) except where that is the transparent colour.
void CopyRowTransparent(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                        TColor transparent);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Whether the processor runs AVX2 code: the row loops that have an AVX2 form choose it by this.
bool CpuHasAvx2();
#endif

}  // namespace tk::detail

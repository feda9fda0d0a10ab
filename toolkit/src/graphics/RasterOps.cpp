#include "graphics/RasterOps.h"

#include <algorithm>
#include <cstring>

namespace tk::detail {

namespace {

constexpr std::uint32_t kRgb = 0xFFFFFF;
using W = std::uint32_t;

// Each loop body is a few independent word operations, so the compiler vectorises it.
template <typename Op>
void Each(const W* src, W* dst, std::size_t n, Op op) {
  for (std::size_t i = 0; i < n; ++i) dst[i] = op(src[i], dst[i]) & kRgb;
}

}  // namespace

TRowOp::TRowOp(std::uint32_t rop, TColor pattern)
    : FIndex(RopIndex(rop)), FMasks(RopMasks(rop, pattern)) {}

void TRowOp::Combine(const W* src, W* dst, std::size_t n) const {
  switch (FIndex) {
    case RopIndex(SRCCOPY):
      return Each(src, dst, n, [](W s, W) { return s; });
    case RopIndex(SRCINVERT):
      return Each(src, dst, n, [](W s, W d) { return s ^ d; });
    case RopIndex(SRCAND):
      return Each(src, dst, n, [](W s, W d) { return s & d; });
    case RopIndex(SRCPAINT):
      return Each(src, dst, n, [](W s, W d) { return s | d; });
    case RopIndex(NOTSRCCOPY):
      return Each(src, dst, n, [](W s, W) { return ~s; });
    case RopIndex(DSTINVERT):
      return Each(src, dst, n, [](W, W d) { return ~d; });
    case RopIndex(BLACKNESS):
    case RopIndex(WHITENESS):
    case RopIndex(PATCOPY):
      // The masks already hold the one result.
      FillPixels(dst, n, FMasks.SD);
      return;
    default: {
      const TRopMasks m = FMasks;
      return Each(src, dst, n, [m](W s, W d) { return ApplyRopMasks(m, s, d); });
    }
  }
}

void TRowOp::CombineSolid(TColor s, W* dst, std::size_t n) const {
  // With the source fixed the operation depends on the destination alone: two values select
  // the result for D = 0 and D = 1.
  const W whereD0 = ApplyRopMasks(FMasks, s, 0);
  const W whereD1 = ApplyRopMasks(FMasks, s, kRgb);
  if (whereD0 == whereD1) {
    // BLACKNESS, WHITENESS, PATCOPY and every other operation that ignores the destination.
    FillPixels(dst, n, whereD0);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) dst[i] = whereD0 ^ ((whereD0 ^ whereD1) & dst[i]);
}

void FillPixels(W* dst, std::size_t n, W value) {
  // Black (cleared bitmaps) is all zero bytes: the C library's fill is the fastest there.
  if (value == 0) {
    std::memset(dst, 0, n * sizeof(W));
    return;
  }
  for (std::size_t i = 0; i < n; ++i) dst[i] = value;
}

void CopyRowTransparent(const W* src, W* dst, std::size_t n, TColor transparent) {
  for (std::size_t i = 0; i < n; ++i) {
    const W s = src[i] & kRgb;
    if (s != transparent) dst[i] = s;
  }
}

}  // namespace tk::detail

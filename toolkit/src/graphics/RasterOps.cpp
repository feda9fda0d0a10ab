#include "graphics/RasterOps.h"

#include <algorithm>

#include "tk/RasterOp.h"

namespace tk::detail {

namespace {

constexpr std::uint32_t kRgb = 0xFFFFFF;

// Each loop body is a few independent word operations, so the compiler can vectorise it.
template <typename Op>
void Each(const std::uint32_t* src, std::uint32_t* dst, std::size_t n, Op op) {
  for (std::size_t i = 0; i < n; ++i) dst[i] = op(src[i], dst[i]) & kRgb;
}

}  // namespace

void CombineRow(std::uint32_t rop, TColor pattern, const std::uint32_t* src, std::uint32_t* dst,
                std::size_t n) {
  using W = std::uint32_t;
  switch (RopIndex(rop)) {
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
      std::fill_n(dst, n, 0u);
      return;
    case RopIndex(WHITENESS):
      std::fill_n(dst, n, kRgb);
      return;
    case RopIndex(PATCOPY):
      std::fill_n(dst, n, pattern & kRgb);
      return;
    default: {
      const TRopMasks m = RopMasks(rop, pattern);
      return Each(src, dst, n, [m](W s, W d) { return ApplyRopMasks(m, s, d); });
    }
  }
}

void CombineRowSolid(std::uint32_t rop, TColor pattern, TColor s, std::uint32_t* dst,
                     std::size_t n) {
  // With the source fixed the operation depends on the destination alone: two masks select
  // the result for D = 0 and D = 1.
  const TRopMasks m = RopMasks(rop, pattern);
  const std::uint32_t whereD0 = ApplyRopMasks(m, s, 0);
  const std::uint32_t whereD1 = ApplyRopMasks(m, s, kRgb);
  for (std::size_t i = 0; i < n; ++i) dst[i] = whereD0 ^ ((whereD0 ^ whereD1) & dst[i]);
}

void CopyRowTransparent(const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                        TColor transparent) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t s = src[i] & kRgb;
    if (s != transparent) dst[i] = s;
  }
}

}  // namespace tk::detail

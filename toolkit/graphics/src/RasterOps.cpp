#include "RasterOps.h"

#include <algorithm>
#include <cstring>

namespace tk::detail {

namespace {

constexpr std::uint32_t kRgb = 0xFFFFFF;
using W = std::uint32_t;

// Runs too short for a register: the two ends cover one to three pixels.
void FillShort(W* dst, std::size_t n, W value) {
  dst[0] = value;
  dst[n - 1] = value;
  dst[n / 2] = value;
}

#if defined(__GNUC__) || defined(__clang__)
#define TK_FILL_VECTORS 1
// Pixels in 16-byte (every x86-64 and AArch64 processor) or 32-byte registers (x86-64 with
// AVX2), written with GCC's and clang's vector types so no cost model decides whether the
// compiler uses them.
using W4 = W __attribute__((vector_size(16)));
using W8 = W __attribute__((vector_size(32)));

// Rows of at least one register each: whole registers, then one last store that may overlap
// the previous one, so no row ends in a loop of single pixels.
template <class V>
[[gnu::always_inline]] inline void FillWideRows(W* dst, std::size_t stride, std::size_t width,
                                                std::size_t height, W value) {
  constexpr std::size_t k = sizeof(V) / sizeof(W);
  const V v = V{} + value;
  const auto store = [v](W* at) { std::memcpy(at, &v, sizeof v); };
  const std::size_t last = width - k;
  // Narrow rows (borders, bevels, arrows, button faces: most fills of a control) are a fixed
  // set of stores each, the middle ones overlapping as needed, with no loop over the row.
  if (width <= 2 * k) {
    for (; height > 0; --height, dst += stride) store(dst), store(dst + last);
    return;
  }
  if (width <= 4 * k) {
    for (; height > 0; --height, dst += stride)
      store(dst), store(dst + k), store(dst + last - k), store(dst + last);
    return;
  }
  for (; height > 0; --height, dst += stride) {
    std::size_t i = 0;
    for (; i + 4 * k <= last; i += 4 * k) {
      store(dst + i), store(dst + i + k), store(dst + i + 2 * k), store(dst + i + 3 * k);
    }
    for (; i < last; i += k) store(dst + i);
    store(dst + last);
  }
}

#if defined(__x86_64__)
#define TK_FILL_AVX2 1
__attribute__((target("avx2"))) void FillRowsAvx2(W* dst, std::size_t stride, std::size_t width,
                                                  std::size_t height, W value) {
  FillWideRows<W8>(dst, stride, width, height, value);
}

// Read once at start-up; it never changes while the process runs.
const bool kHasAvx2 = CpuHasAvx2();
#endif
#endif
#if !defined(TK_FILL_VECTORS)
using W4 = W;
#endif

// The operations with a loop of their own, for single pixels and whole registers alike. They
// work in place through references, so no register crosses a function boundary by value.
struct TSrcCopy {
  template <class T>
  [[gnu::always_inline]] void operator()(const T& s, T& d) const {
    d = s;
  }
};
struct TSrcInvert {
  template <class T>
  [[gnu::always_inline]] void operator()(const T& s, T& d) const {
    d ^= s;
  }
};
struct TSrcAnd {
  template <class T>
  [[gnu::always_inline]] void operator()(const T& s, T& d) const {
    d &= s;
  }
};
struct TSrcPaint {
  template <class T>
  [[gnu::always_inline]] void operator()(const T& s, T& d) const {
    d |= s;
  }
};
struct TNotSrcCopy {
  template <class T>
  [[gnu::always_inline]] void operator()(const T& s, T& d) const {
    d = ~s;
  }
};
struct TDstInvert {
  template <class T>
  [[gnu::always_inline]] void operator()(const T&, T& d) const {
    d = ~d;
  }
};
// Every other operation through its masks (ApplyRopMasks on whole registers).
struct TMasked {
  TRopMasks M;
  template <class T>
  [[gnu::always_inline]] void operator()(const T& s, T& d) const {
    const T withS = M.SnD ^ ((M.SD ^ M.SnD) & d);
    const T withoutS = M.nSnD ^ ((M.nSD ^ M.nSnD) & d);
    d = withoutS ^ ((withS ^ withoutS) & s);
  }
};

// dst[i] = op(src[i], dst[i]) & kRgb: registers of V, two at a time, then single pixels. Each
// register is read before it is written, so src may be dst.
template <class V, class Op>
[[gnu::always_inline]] inline void Each(const W* src, W* dst, std::size_t n, Op op) {
  constexpr std::size_t k = sizeof(V) / sizeof(W);
  const auto step = [op](const W* from, W* to) {
    V s, d;
    std::memcpy(&s, from, sizeof s);
    std::memcpy(&d, to, sizeof d);
    op(s, d);
    d &= kRgb;
    std::memcpy(to, &d, sizeof d);
  };
  std::size_t i = 0;
  for (; i + 2 * k <= n; i += 2 * k) step(src + i, dst + i), step(src + i + k, dst + i + k);
  for (; i + k <= n; i += k) step(src + i, dst + i);
  for (; i < n; ++i) {
    W d = dst[i];
    op(src[i], d);
    dst[i] = d & kRgb;
  }
}

// Each on height rows, srcStride and dstStride pixels apart.
template <class V, class Op>
[[gnu::always_inline]] inline void EachRow(const W* src, std::size_t srcStride, W* dst,
                                           std::size_t dstStride, std::size_t n, std::size_t height,
                                           Op op) {
  for (; height > 0; --height, src += srcStride, dst += dstStride) Each<V>(src, dst, n, op);
}

template <class V>
[[gnu::always_inline]] inline void CombineRowsOf(std::uint8_t index, const TRopMasks& masks,
                                                 const W* src, std::size_t srcStride, W* dst,
                                                 std::size_t dstStride, std::size_t n,
                                                 std::size_t height) {
  switch (index) {
    case RopIndex(SRCCOPY):
      return EachRow<V>(src, srcStride, dst, dstStride, n, height, TSrcCopy{});
    case RopIndex(SRCINVERT):
      return EachRow<V>(src, srcStride, dst, dstStride, n, height, TSrcInvert{});
    case RopIndex(SRCAND):
      return EachRow<V>(src, srcStride, dst, dstStride, n, height, TSrcAnd{});
    case RopIndex(SRCPAINT):
      return EachRow<V>(src, srcStride, dst, dstStride, n, height, TSrcPaint{});
    case RopIndex(NOTSRCCOPY):
      return EachRow<V>(src, srcStride, dst, dstStride, n, height, TNotSrcCopy{});
    case RopIndex(DSTINVERT):
      return EachRow<V>(src, srcStride, dst, dstStride, n, height, TDstInvert{});
    default:
      return EachRow<V>(src, srcStride, dst, dstStride, n, height, TMasked{masks});
  }
}

#if defined(TK_FILL_AVX2)
__attribute__((target("avx2"))) void CombineRowsAvx2(std::uint8_t index, const TRopMasks& masks,
                                                     const W* src, std::size_t srcStride, W* dst,
                                                     std::size_t dstStride, std::size_t n,
                                                     std::size_t height) {
  CombineRowsOf<W8>(index, masks, src, srcStride, dst, dstStride, n, height);
}
#endif

}  // namespace

TRowOp::TRowOp(std::uint32_t rop, TColor pattern)
    : FIndex(RopIndex(rop)), FMasks(RopMasks(rop, pattern)) {}

void TRowOp::Combine(const W* src, W* dst, std::size_t n) const {
  CombineRows(src, n, dst, n, n, 1);
}

void TRowOp::CombineRows(const W* src, std::size_t srcStride, W* dst, std::size_t dstStride,
                         std::size_t n, std::size_t height) const {
  switch (FIndex) {
    case RopIndex(BLACKNESS):
    case RopIndex(WHITENESS):
    case RopIndex(PATCOPY):
      // The masks already hold the one result.
      FillRows(dst, dstStride, n, height, FMasks.SD);
      return;
    default:
      break;
  }
#if defined(TK_FILL_AVX2)
  if (n >= 8 && kHasAvx2)
    return CombineRowsAvx2(FIndex, FMasks, src, srcStride, dst, dstStride, n, height);
#endif
  CombineRowsOf<W4>(FIndex, FMasks, src, srcStride, dst, dstStride, n, height);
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
  FillRows(dst, n, n, 1, value);
}

void FillRows(W* dst, std::size_t stride, std::size_t width, std::size_t height, W value) {
  if (width == 0 || height == 0) return;
  if (width == stride && height > 1) {
    // Whole rows are one run of pixels.
    width *= height;
    height = 1;
  }
  // Black (cleared bitmaps) is all zero bytes: the C library's fill wins on long runs (whole
  // windows), where it switches to string stores; on shorter ones the loops below are as fast.
  if (value == 0 && height == 1 && width >= 16384) {
    std::memset(dst, 0, width * sizeof(W));
    return;
  }
  if (width == 1) {
    // Vertical lines (the edges of frames and bevels): four rows a step.
    for (; height >= 4; height -= 4, dst += 4 * stride)
      dst[0] = value, dst[stride] = value, dst[2 * stride] = value, dst[3 * stride] = value;
    for (; height > 0; --height, dst += stride) *dst = value;
    return;
  }
  if (width < 4) {
    for (; height > 0; --height, dst += stride) FillShort(dst, width, value);
    return;
  }
#if defined(TK_FILL_AVX2)
  if (width >= 8 && kHasAvx2) return FillRowsAvx2(dst, stride, width, height, value);
#endif
#if defined(TK_FILL_VECTORS)
  FillWideRows<W4>(dst, stride, width, height, value);
#else
  for (; height > 0; --height, dst += stride) std::fill_n(dst, width, value);
#endif
}

void CopyRowTransparent(const W* src, W* dst, std::size_t n, TColor transparent) {
  for (std::size_t i = 0; i < n; ++i) {
    const W s = src[i] & kRgb;
    if (s != transparent) dst[i] = s;
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#endif

}  // namespace tk::detail

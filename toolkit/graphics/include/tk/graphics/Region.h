#pragma once
/// \file
/// A clip region: a set of non-overlapping rectangles. The shapes a window system produces
/// (a rectangle minus the rectangles of its children and siblings) stay small, so a plain list
/// with rectangle splitting is both simple and fast enough.

#include <cstddef>
#include <span>
#include <vector>

#include "tk/core/Types.h"

namespace tk {

/// An area of pixels as a set of non-overlapping rectangles: the clip of painting and the invalid
/// area of windows.
class TRegion {
 public:
  TRegion() = default;
  /// The area of `r`.
  explicit TRegion(const TRect& r);
  ///@{
  /// Copies and moves take the parts in use only.
  TRegion(const TRegion& other) { CopyFrom(other); }
  TRegion(TRegion&& other) noexcept { MoveFrom(other); }
  TRegion& operator=(const TRegion& other);
  TRegion& operator=(TRegion&& other) noexcept;
  ///@}
  ~TRegion() = default;

  /// Adds the area of r (the part already covered is not duplicated).
  void Add(const TRect& r);
  ///@{
  /// Set operations in place: add, subtract or intersect an area, move by (dx, dy), empty.
  void Add(const TRegion& other);
  void Subtract(const TRect& r);
  void Subtract(const TRegion& other);
  void IntersectWith(const TRect& r);
  void IntersectWith(const TRegion& other);
  void Offset(int dx, int dy);
  void Clear();
  ///@}

  /// Whether the region holds no pixel.
  bool IsEmpty() const { return FCount == 0; }
  /// Whether the pixel at `p` lies in the region.
  bool Contains(TPoint p) const;
  /// The smallest rectangle holding every part; an empty rectangle for an empty region.
  TRect Bounds() const;
  /// The parts; none is empty and no two overlap. Their order is unspecified.
  std::span<const TRect> Rects() const { return {Data(), FCount}; }

 private:
  // Regions are copied and combined on every paint; the few parts they usually have live in the
  // object itself, so that costs no allocation. Larger shapes move to the heap.
  static constexpr std::size_t kInlineParts = 8;

  const TRect* Data() const { return FSpilled ? FHeap.data() : FInline.Parts; }
  TRect* Data() { return FSpilled ? FHeap.data() : FInline.Parts; }
  void Push(const TRect& r) {
    if (!FSpilled && FCount < kInlineParts)
      FInline.Parts[FCount++] = r;
    else
      Spill(r);
  }
  void Spill(const TRect& r);
  void CopyFrom(const TRegion& other);
  void MoveFrom(TRegion& other) noexcept;

  std::size_t FCount = 0;
  bool FSpilled = false;
  // Room for parts that is not initialised (a region is made on every paint step); only the
  // first FCount are set, and only while not FSpilled.
  union TInline {
    TInline() {}
    TRect Parts[kInlineParts];
  } FInline;
  // Every part once they outgrow FInline.
  std::vector<TRect> FHeap;
};

}  // namespace tk

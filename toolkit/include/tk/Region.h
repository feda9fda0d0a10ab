#pragma once
// A clip region: a set of non-overlapping rectangles. The shapes a window system produces
// (a rectangle minus the rectangles of its children and siblings) stay small, so a plain list
// with rectangle splitting is both simple and fast enough.

#include <vector>

#include "tk/Types.h"

namespace tk {

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& r);

  // Adds the area of r (the part already covered is not duplicated).
  void Add(const TRect& r);
  void Subtract(const TRect& r);
  void Subtract(const TRegion& other);
  void IntersectWith(const TRect& r);
  void IntersectWith(const TRegion& other);
  void Offset(int dx, int dy);

  bool IsEmpty() const { return FRects.empty(); }
  bool Contains(TPoint p) const;
  // The smallest rectangle holding every part; an empty rectangle for an empty region.
  TRect Bounds() const;
  // The parts; none is empty and no two overlap. Their order is unspecified.
  const std::vector<TRect>& Rects() const { return FRects; }

 private:
  std::vector<TRect> FRects;
};

}  // namespace tk

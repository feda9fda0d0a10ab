/*
 * A region held as a list of non-overlapping rectangles. Add first subtracts the new rectangle
 * from what is there and then appends it, so the list stays disjoint. Subtraction splits each
 * stored rectangle into at most four bands around the cut, and intersection keeps only the
 * non-empty overlaps.
 */
#include "tk/Region.h"

namespace tk {

namespace {

// Appends the parts of r that lie outside cut (at most four bands: above, below, left, right).
void AppendDifference(const TRect& r, const TRect& cut, std::vector<TRect>& out) {
  const TRect common = Intersect(r, cut);
  if (common.IsEmpty()) {
    out.push_back(r);
    return;
  }
  // The top and bottom bands span r's full width and the side bands only common's rows, so no two
  // pieces overlap; cutting {0,0,10,10} by {3,3,5,5} yields {0,0,10,3}, {0,5,10,10}, {0,3,3,5} and
  // {5,3,10,5}.
  if (r.Top < common.Top) out.push_back({r.Left, r.Top, r.Right, common.Top});
  if (common.Bottom < r.Bottom) out.push_back({r.Left, common.Bottom, r.Right, r.Bottom});
  if (r.Left < common.Left) out.push_back({r.Left, common.Top, common.Left, common.Bottom});
  if (common.Right < r.Right) out.push_back({common.Right, common.Top, r.Right, common.Bottom});
}

}  // namespace

TRegion::TRegion(const TRect& r) {
  if (!r.IsEmpty()) FRects.push_back(r);
}

void TRegion::Add(const TRect& r) {
  if (r.IsEmpty()) return;
  // Removing the overlap before appending keeps the list disjoint, so an area added twice is
  // stored once.
  Subtract(r);
  FRects.push_back(r);
}

void TRegion::Subtract(const TRect& r) {
  if (r.IsEmpty() || FRects.empty()) return;
  std::vector<TRect> result;
  result.reserve(FRects.size() + 4);
  for (const TRect& part : FRects) AppendDifference(part, r, result);
  FRects = std::move(result);
}

void TRegion::Subtract(const TRegion& other) {
  for (const TRect& r : other.FRects) Subtract(r);
}

void TRegion::IntersectWith(const TRect& r) {
  std::vector<TRect> result;
  for (const TRect& part : FRects) {
    const TRect common = Intersect(part, r);
    if (!common.IsEmpty()) result.push_back(common);
  }
  FRects = std::move(result);
}

void TRegion::IntersectWith(const TRegion& other) {
  // Both sides are disjoint sets, so the pairwise intersections are disjoint too.
  std::vector<TRect> result;
  for (const TRect& a : FRects) {
    for (const TRect& b : other.FRects) {
      const TRect common = Intersect(a, b);
      if (!common.IsEmpty()) result.push_back(common);
    }
  }
  FRects = std::move(result);
}

void TRegion::Offset(int dx, int dy) {
  for (TRect& r : FRects) r = r.Offset(dx, dy);
}

bool TRegion::Contains(TPoint p) const {
  for (const TRect& r : FRects) {
    if (r.Contains(p)) return true;
  }
  return false;
}

TRect TRegion::Bounds() const {
  TRect bounds;
  for (const TRect& r : FRects) bounds = Union(bounds, r);
  return bounds;
}

}  // namespace tk

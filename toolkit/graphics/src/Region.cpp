#include "tk/graphics/Region.h"

#include <algorithm>

namespace tk {

namespace {

// Appends the parts of r that lie outside cut (at most four bands: above, below, left, right).
template <class Out>
void AppendDifference(const TRect& r, const TRect& cut, Out&& push) {
  const TRect common = Intersect(r, cut);
  if (common.IsEmpty()) {
    push(r);
    return;
  }
  if (r.Top < common.Top) push({r.Left, r.Top, r.Right, common.Top});
  if (common.Bottom < r.Bottom) push({r.Left, common.Bottom, r.Right, r.Bottom});
  if (r.Left < common.Left) push({r.Left, common.Top, common.Left, common.Bottom});
  if (common.Right < r.Right) push({common.Right, common.Top, r.Right, common.Bottom});
}

// Joins parts that share a whole edge (the bands a subtraction leaves beside each other), so that
// a region cut by a few rectangles stays a few parts for everything that walks it later.
std::size_t Coalesce(TRect* parts, std::size_t n) {
  if (n < 2) return n;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n;) {
      TRect& a = parts[i];
      const TRect& b = parts[j];
      const bool sideBySide =
          a.Top == b.Top && a.Bottom == b.Bottom && (a.Right == b.Left || b.Right == a.Left);
      const bool stacked =
          a.Left == b.Left && a.Right == b.Right && (a.Bottom == b.Top || b.Bottom == a.Top);
      if (!sideBySide && !stacked) {
        ++j;
        continue;
      }
      a = Union(a, b);
      parts[j] = parts[--n];
      j = i + 1;
    }
  }
  return n;
}

}  // namespace

TRegion::TRegion(const TRect& r) {
  if (!r.IsEmpty()) Push(r);
}

TRegion& TRegion::operator=(const TRegion& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

TRegion& TRegion::operator=(TRegion&& other) noexcept {
  if (this != &other) MoveFrom(other);
  return *this;
}

void TRegion::CopyFrom(const TRegion& other) {
  FCount = other.FCount;
  FSpilled = other.FSpilled;
  if (FSpilled)
    FHeap = other.FHeap;
  else
    std::copy_n(other.FInline.Parts, FCount, FInline.Parts);
}

void TRegion::MoveFrom(TRegion& other) noexcept {
  FCount = other.FCount;
  FSpilled = other.FSpilled;
  if (FSpilled)
    FHeap = std::move(other.FHeap);
  else
    std::copy_n(other.FInline.Parts, FCount, FInline.Parts);
  other.FCount = 0;
  other.FSpilled = false;
  other.FHeap.clear();
}

void TRegion::Spill(const TRect& r) {
  if (!FSpilled) {
    FHeap.assign(FInline.Parts, FInline.Parts + FCount);
    FSpilled = true;
  }
  FHeap.push_back(r);
  ++FCount;
}

void TRegion::Clear() {
  FCount = 0;
  FSpilled = false;
  FHeap.clear();
}

void TRegion::Add(const TRect& r) {
  if (r.IsEmpty()) return;
  // Already covered by one part: the common case of an area invalidated twice.
  for (const TRect& part : Rects())
    if (Intersect(part, r) == r) return;
  Subtract(r);
  Push(r);
}

void TRegion::Add(const TRegion& other) {
  // An area that holds all of this one (a whole window invalidated after its inside) replaces
  // it: cutting each of its parts into this one's would only fragment both.
  const auto coveredByOther = [&other](const TRect& part) {
    return std::any_of(other.Rects().begin(), other.Rects().end(),
                       [&part](const TRect& r) { return Intersect(r, part) == part; });
  };
  if (std::all_of(Rects().begin(), Rects().end(), coveredByOther)) {
    *this = other;
    return;
  }
  for (const TRect& r : other.Rects()) Add(r);
}

void TRegion::Subtract(const TRect& r) {
  if (r.IsEmpty() || FCount == 0) return;
  const TRect* parts = Data();
  if (FCount == 1 && !FSpilled) {
    // One rectangle, the most common shape: its bands are written in place. The bands of one
    // rectangle never share a whole edge, so there is nothing to join.
    const TRect part = parts[0];
    const TRect common = Intersect(part, r);
    if (common.IsEmpty()) return;
    FCount = 0;
    AppendDifference(part, r, [this](const TRect& piece) { FInline.Parts[FCount++] = piece; });
    return;
  }
  // A part r misses stays, a part r covers goes, any other splits into at most four bands.
  // Small regions are rebuilt on the stack: this runs several times in every paint.
  constexpr std::size_t kStackParts = 4 * kInlineParts;
  // Most cuts miss every part (a neighbour's area): nothing is copied then.
  std::size_t first = 0;
  while (first < FCount && Intersect(parts[first], r).IsEmpty()) ++first;
  if (first == FCount) return;
  if (FCount <= kInlineParts) {
    union TOut {
      TOut() {}
      TRect Parts[kStackParts];
    } out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < first; ++i) out.Parts[n++] = parts[i];
    for (std::size_t i = first; i < FCount; ++i)
      AppendDifference(parts[i], r, [&out, &n](const TRect& piece) { out.Parts[n++] = piece; });
    n = Coalesce(out.Parts, n);
    if (n <= kInlineParts) {
      // Still small: the parts go back in place, without a walk through Push.
      if (FSpilled) Clear();
      std::copy_n(out.Parts, n, FInline.Parts);
      FCount = n;
      return;
    }
    Clear();
    for (std::size_t i = 0; i < n; ++i) Push(out.Parts[i]);
    return;
  }
  TRegion result;
  for (std::size_t i = 0; i < FCount; ++i)
    AppendDifference(parts[i], r, [&result](const TRect& piece) { result.Push(piece); });
  *this = std::move(result);
}

void TRegion::Subtract(const TRegion& other) {
  for (const TRect& r : other.Rects()) Subtract(r);
}

void TRegion::IntersectWith(const TRect& r) {
  // Parts are clipped in place: an intersection never needs more of them.
  std::size_t kept = 0;
  TRect* parts = Data();
  for (std::size_t i = 0; i < FCount; ++i) {
    const TRect common = Intersect(parts[i], r);
    if (!common.IsEmpty()) parts[kept++] = common;
  }
  FCount = kept;
  if (FSpilled) FHeap.resize(kept);
}

void TRegion::IntersectWith(const TRegion& other) {
  // Both sides are disjoint sets, so the pairwise intersections are disjoint too.
  TRegion result;
  for (const TRect& a : Rects()) {
    for (const TRect& b : other.Rects()) {
      const TRect common = Intersect(a, b);
      if (!common.IsEmpty()) result.Push(common);
    }
  }
  *this = std::move(result);
}

void TRegion::Offset(int dx, int dy) {
  TRect* parts = Data();
  for (std::size_t i = 0; i < FCount; ++i) parts[i] = parts[i].Offset(dx, dy);
}

bool TRegion::Contains(TPoint p) const {
  for (const TRect& r : Rects()) {
    if (r.Contains(p)) return true;
  }
  return false;
}

TRect TRegion::Bounds() const {
  TRect bounds;
  for (const TRect& r : Rects()) bounds = Union(bounds, r);
  return bounds;
}

}  // namespace tk

#pragma once
/// \file
/// Geometry shared by every layer: 32-bit signed pixel coordinates; a rectangle's right and
/// bottom edges lie outside it.

#include <algorithm>
#include <cstdint>

namespace tk {

/// The pointer shape over a control; the stock shapes have the classic negative numbers.
using TCursor = std::int16_t;
///@{
/// The stock pointer shapes: crDefault (the control's default, the arrow), crNone (hidden), the
/// arrow, cross, I-beam, the sizing arrows, the hourglass, the drag shapes, the hand and others, by
/// their classic numbers as form descriptions store them.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
///@}

/// A point in pixels.
struct TPoint {
  int32_t X = 0;  ///< to the right
  int32_t Y = 0;  ///< down
  /// Points are equal when both coordinates are.
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A size in pixels.
struct TSize {
  int32_t cx = 0;  ///< the width
  int32_t cy = 0;  ///< the height
  /// Sizes are equal when both extents are.
  friend bool operator==(const TSize&, const TSize&) = default;
};

/// A rectangle in pixels; Right and Bottom lie outside it, so Width is Right - Left.
struct TRect {
  int32_t Left = 0;    ///< the first column inside
  int32_t Top = 0;     ///< the first row inside
  int32_t Right = 0;   ///< the first column outside
  int32_t Bottom = 0;  ///< the first row outside

  ///@{
  /// The extents; negative for a reversed rectangle.
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  ///@}
  /// Whether the rectangle holds no pixel.
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  /// Whether the pixel at `p` lies inside.
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  /// The rectangle moved by (dx, dy).
  TRect Offset(int32_t dx, int32_t dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  /// Rectangles are equal when all four edges are.
  friend bool operator==(const TRect&, const TRect&) = default;
};

/// A rectangle from its edges.
inline TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {left, top, right, bottom};
}
/// A rectangle from its top-left corner and size.
inline TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}
/// A point from its coordinates.
inline TPoint Point(int32_t x, int32_t y) {
  return {x, y};
}

/// The common part of two rectangles; empty (and normalised to zero size) when they do not meet.
inline TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.IsEmpty()) return {r.Left, r.Top, r.Left, r.Top};
  return r;
}

/// The smallest rectangle holding both; an empty rectangle contributes nothing.
inline TRect Union(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

}  // namespace tk

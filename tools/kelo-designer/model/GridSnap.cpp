/*
 * Rounds values to the nearest grid multiple, and builds a normalized rectangle from two dragged
 * corners, snapped when asked.
 */
#include "GridSnap.h"

#include <algorithm>
#include <cmath>

namespace kelo::designer {

int SnapToGrid(int value, int grid) {
  if (grid <= 1) return value;
  // Flooring (value + grid / 2) / grid rounds halves up, also below zero: with grid 8, 4 gives 8,
  // -4 gives 0 and -5 gives -8.
  return static_cast<int>(std::floor((static_cast<double>(value) + grid / 2.0) / grid)) * grid;
}

tk::TRect DraggedRect(tk::TPoint from, tk::TPoint to, bool snap, int grid) {
  int left = std::min(from.X, to.X);
  int top = std::min(from.Y, to.Y);
  int right = std::max(from.X, to.X);
  int bottom = std::max(from.Y, to.Y);
  if (snap) {
    left = SnapToGrid(left, grid);
    top = SnapToGrid(top, grid);
    right = SnapToGrid(right, grid);
    bottom = SnapToGrid(bottom, grid);
  }
  // A drag inside one grid cell snaps both corners to the same value; max keeps the result one
  // pixel wide and high.
  return {left, top, std::max(right, left + 1), std::max(bottom, top + 1)};
}

}  // namespace kelo::designer

#pragma once
// The designer's grid: positions and sizes placed by the mouse land on multiples of the grid.

#include "tk/core/Types.h"

namespace kelo::designer {

inline constexpr int kGridSize = 8;

// The nearest multiple of `grid` (halves round up, also below 0).
int SnapToGrid(int value, int grid = kGridSize);
// A rectangle dragged from `from` to `to` (in either direction), its corners snapped unless
// `snap` is false; never narrower or lower than one pixel.
tk::TRect DraggedRect(tk::TPoint from, tk::TPoint to, bool snap, int grid = kGridSize);

}  // namespace kelo::designer

#pragma once
// Bevel drawing shared by the stock controls.

#include "tk/graphics/Canvas.h"

namespace tk {

// Draws `width` rings inside `rect`: top and left in `topColor`, bottom and right in
// `bottomColor`; `rect` shrinks by the rings drawn.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// The dotted focus rectangle: every other pixel (those with x + y even) of the outermost ring of
// `rect`, in `color`.
void DrawFocusDots(TCanvas& canvas, const TRect& rect, TColor color);

}  // namespace tk

#pragma once
// Bevel drawing shared by the stock controls.

#include "tk/graphics/Canvas.h"

namespace tk {

// Draws `width` rings inside `rect`: top and left in `topColor`, bottom and right in
// `bottomColor`; `rect` shrinks by the rings drawn.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

}  // namespace tk

#pragma once
// A control's picture kept in a bitmap as last drawn, copied onto the control's canvas while
// nothing it shows changes: the controls that keep one compare what they would draw from (size,
// state, colours, glyph) with what the picture was drawn from, and draw it anew on a difference.

#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Canvas.h"

namespace tk {

// Sizes `face` to width x height and returns its canvas in the state a paint starts with (the
// default brush and pen, SRCCOPY, the pen at 0,0), ready to draw the picture from nothing.
TCanvas& BeginFace(TBitmap& face, int width, int height);

// Copies `face` onto `canvas` with its top-left corner at x, y (client coordinates), skipping
// its transparent colour when it is marked transparent; the canvas's copy mode is kept.
void DrawFace(TCanvas& canvas, int x, int y, const TBitmap& face);

}  // namespace tk

// GaugePaint — the gauge strip's picture on a canvas: the field in the edit's colour, the bar,
// the centre line of the two-sided mode and the frame.
#pragma once

#include "kelo/GaugeMath.h"
#include "tk/core/Types.h"
#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/Color.h"

namespace kelo {

// Everything the picture shows, read from the gauge and its edit before drawing.
struct GaugePicture {
  int Width = 0;
  int Height = 0;
  tk::TRect Bounds;  // the client rectangle the field and the bar are laid out in
  tk::TColor Field = tk::clWindow;
  bool HasBar = false;  // false without an edit: field and frame only
  GaugeBar Bar;
  tk::TColor BarColor = tk::clBlack;
};

// Through two off-screen bitmaps: the drawing, on black, is exclusive-or'ed onto a black
// background and the result copied to `target` in one transfer. The bitmaps are kept by the
// caller between paints (same size: no reallocation).
void DrawGaugeComposed(tk::TCanvas& target, const GaugePicture& picture, tk::TBitmap& background,
                       tk::TBitmap& drawing);

// Whether DrawGaugeStraight gives the composed pixels: when the field covers the whole strip
// (with a smaller client rectangle the composition leaves black edges).
bool CanDrawGaugeStraight(const GaugePicture& picture);

// Only where CanDrawGaugeStraight holds: the same pixels as DrawGaugeComposed, drawn as fills
// straight onto `target`, each limited to the
// strip as the bitmaps limit them; `target`'s brush is kept and its copy mode left SRCCOPY, as the
// composition leaves them.
void DrawGaugeStraight(tk::TCanvas& target, const GaugePicture& picture);

}  // namespace kelo

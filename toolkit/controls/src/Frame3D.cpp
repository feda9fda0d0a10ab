/*
 * Paints bevel rings and dotted focus outlines by filling one-pixel rectangles with a solid brush.
 * Frame3D shrinks the caller's rectangle ring by ring and restores the brush afterwards;
 * DrawFocusDots leaves the brush set to its colour.
 */
#include "Frame3D.h"

namespace tk {

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  if (width <= 0 || rect.IsEmpty()) return;
  // Only the brush changes here: it alone is put back.
  const TBrush saved = canvas.Brush();
  canvas.Brush().SetStyle(bsSolid);
  for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
    canvas.Brush().SetColor(topColor);
    // Top and left stop one pixel short, so the bottom and right fills own the top-right and
    // bottom-left corners; width 2 on {0,0,10,10} leaves rect {2,2,8,8}.
    canvas.FillRect({rect.Left, rect.Top, rect.Right - 1, rect.Top + 1});
    canvas.FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1});
    canvas.Brush().SetColor(bottomColor);
    canvas.FillRect({rect.Right - 1, rect.Top, rect.Right, rect.Bottom});
    canvas.FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
    rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  }
  canvas.Brush() = saved;
}

void DrawFocusDots(TCanvas& canvas, const TRect& r, TColor color) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(color);
  auto dot = [&](int x, int y) {
    if ((x + y) % 2 == 0) canvas.FillRect({x, y, x + 1, y + 1});
  };
  for (int x = r.Left; x < r.Right; ++x) {
    dot(x, r.Top);
    dot(x, r.Bottom - 1);
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    dot(r.Left, y);
    dot(r.Right - 1, y);
  }
}

}  // namespace tk

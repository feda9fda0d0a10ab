/*
 * Draws the classic arrow button: the unpressed face is DrawRaisedFace's two-ring bevel, the
 * pressed face a single shadow ring, both filled with the face colour. A triangle is then centred
 * in the rectangle. Its size comes from ArrowHeight on the area inside two rings, and pressing
 * shifts it one pixel down and right.
 */
#include "ArrowButton.h"

#include <algorithm>

#include "Frame3D.h"
#include "UpDownGeometry.h"

namespace tk {

void DrawRaisedFace(TCanvas& canvas, const TRect& rect, TColor face) {
  TRect r = rect;
  // The outer light and dark-shadow ring comes first, then the highlight and shadow ring inside
  // it; the face fill covers what is left of r.
  Frame3D(canvas, r, cl3DLight, cl3DDkShadow, 1);
  Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(face);
  canvas.FillRect(r);
}

void DrawArrowButton(TCanvas& canvas, const TRect& rect, TArrowDirection direction, bool pressed,
                     bool enabled, TColor face) {
  if (pressed) {
    TRect r = rect;
    Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(face);
    canvas.FillRect(r);
  } else {
    DrawRaisedFace(canvas, rect, face);
  }
  // The triangle inside the face drawn by the raised bevel (two rings), whatever the state.
  const bool vertical = direction == TArrowDirection::Up || direction == TArrowDirection::Down;
  const int innerW = std::max(0, rect.Width() - 4);
  const int innerH = std::max(0, rect.Height() - 4);
  // th is the triangle's depth from tip to base, counted in rows; its base spans 2*th-1 pixels.
  const int th = vertical ? ArrowHeight(innerH, innerW) : ArrowHeight(innerW, innerH);
  const int shift = pressed ? 1 : 0;
  // Centres the triangle's box, th deep and 2*th-1 wide (transposed for Left and Right). Example:
  // a vertical arrow with th 4 in a 16-pixel-wide rect gives cx = Left + (16-7)/2 = Left+4.
  const int cx = rect.Left + (rect.Width() - (vertical ? 2 * th - 1 : th)) / 2 + shift;
  const int cy = rect.Top + (rect.Height() - (vertical ? th : 2 * th - 1)) / 2 + shift;
  // Row i of the triangle (from its tip) spans 2i+1 pixels across.
  auto drawTriangle = [&](int ox, int oy, TColor color) {
    canvas.Brush().SetColor(color);
    for (int i = 0; i < th; ++i) {
      TRect row;
      switch (direction) {
        case TArrowDirection::Up:
          // Up puts the tip at column cx+th-1 on the top row; Down mirrors it. Left and Right draw
          // columns instead of rows, with the tip at cx or cx+th-1.
          row = {cx + th - 1 - i, cy + i, cx + th + i, cy + i + 1};
          break;
        case TArrowDirection::Down:
          row = {cx + th - 1 - i, cy + th - 1 - i, cx + th + i, cy + th - i};
          break;
        case TArrowDirection::Left:
          row = {cx + i, cy + th - 1 - i, cx + i + 1, cy + th + i};
          break;
        case TArrowDirection::Right:
          row = {cx + th - 1 - i, cy + th - 1 - i, cx + th - i, cy + th + i};
          break;
      }
      canvas.FillRect(row.Offset(ox, oy));
    }
  };
  if (enabled) {
    drawTriangle(0, 0, clBtnText);
  } else {
    // Disabled: a highlight copy one pixel down and right, covered by the shadow copy, so the
    // triangle looks engraved.
    drawTriangle(1, 1, clBtnHighlight);
    drawTriangle(0, 0, clBtnShadow);
  }
}

}  // namespace tk

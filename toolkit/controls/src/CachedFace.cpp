/*
 * Readies a bitmap for drawing a control's picture, sized and with its canvas reset, and copies a
 * finished one onto a canvas with SRCCOPY, restoring that canvas's copy mode.
 */
#include "CachedFace.h"

namespace tk {

TCanvas& BeginFace(TBitmap& face, int width, int height) {
  face.SetSize(width, height);
  TCanvas& canvas = face.Canvas();
  canvas.Brush() = TBrush{};
  canvas.Pen() = TPen{};
  canvas.SetCopyMode(SRCCOPY);
  canvas.SetPenPos({});
  return canvas;
}

void DrawFace(TCanvas& canvas, int x, int y, const TBitmap& face) {
  const std::uint32_t mode = canvas.CopyMode();
  canvas.SetCopyMode(SRCCOPY);
  canvas.Draw(x, y, face);
  canvas.SetCopyMode(mode);
}

}  // namespace tk

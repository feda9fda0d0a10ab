/*
 * Paints the gauge strip in one of two ways. DrawGaugeComposed resets two caller-kept bitmaps and
 * blackens them, draws the field, bar, centre line and frame into one, exclusive-ors it onto the
 * other and copies the result to the target. DrawGaugeStraight fills the same shapes straight onto
 * the target, each limited to the strip. CanDrawGaugeStraight allows the straight path only when
 * the bounds cover the whole strip.
 */
#include "GaugePaint.h"

#include <algorithm>

#include "tk/graphics/Brush.h"
#include "tk/graphics/Pen.h"

namespace kelo {

using namespace tk;

namespace {

void ResetCanvas(TCanvas& canvas) {
  canvas.Brush() = TBrush{};
  canvas.Pen() = TPen{};
  canvas.SetCopyMode(SRCCOPY);
  canvas.SetPenPos({});
}

void ClearBitmap(TBitmap& bitmap, int width, int height) {
  const TRect r{0, 0, width, height};
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetCopyMode(BLACKNESS);
  // With BLACKNESS the copy ignores its source, so copying the canvas onto itself only blackens
  // the rectangle; SRCCOPY is restored for later draws.
  canvas.CopyRect(r, canvas, r);
  canvas.SetCopyMode(SRCCOPY);
}

void DrawBar(TCanvas& canvas, const GaugePicture& p) {
  canvas.Brush().SetColor(p.Field);
  canvas.FillRect(p.Bounds);
  if (!p.HasBar) return;
  const GaugeBar& bar = p.Bar;
  canvas.Pen().SetWidth(1);
  canvas.Brush().SetColor(p.BarColor);
  if (bar.Filled) canvas.FillRect({bar.BarLeft, bar.BarTop, bar.BarRight, bar.BarBottom});
  if (bar.TwoSided) {
    canvas.Pen().SetColor(clWindowFrame);
    canvas.Pen().SetStyle(psSolid);
    canvas.MoveTo(bar.CenterX, p.Bounds.Top);
    // LineTo leaves out its end point: with Bounds top 0 and bottom 7 the line covers rows 0 to 7,
    // and the bitmap's edge clips rows below it.
    canvas.LineTo(bar.CenterX, (p.Bounds.Bottom - p.Bounds.Top) + 1);
  }
}

}  // namespace

void DrawGaugeComposed(TCanvas& target, const GaugePicture& picture, TBitmap& background,
                       TBitmap& drawing) {
  // Both start from the state a new bitmap has; their pixels are cleared below.
  ResetCanvas(background.Canvas());
  ResetCanvas(drawing.Canvas());
  background.SetSize(picture.Width, picture.Height);
  ClearBitmap(background, picture.Width, picture.Height);
  drawing.SetSize(background.Width(), background.Height());
  drawing.Canvas().Brush().SetStyle(bsSolid);
  ClearBitmap(drawing, picture.Width, picture.Height);
  DrawBar(drawing.Canvas(), picture);
  drawing.Canvas().Brush().SetColor(clBtnFace);
  drawing.Canvas().FrameRect({0, 0, picture.Width, picture.Height});
  background.Canvas().SetCopyMode(SRCINVERT);
  // Exclusive-or onto the all-black background leaves each drawn pixel unchanged.
  background.Canvas().Draw(0, 0, drawing);
  background.Canvas().SetCopyMode(SRCCOPY);
  target.SetCopyMode(SRCCOPY);
  target.Draw(0, 0, background);
}

bool CanDrawGaugeStraight(const GaugePicture& picture) {
  // Example: a 60 by 9 strip with client rectangle {2, 2, 58, 7} fails the test, so it is drawn
  // through the bitmaps.
  return picture.Bounds == TRect{0, 0, picture.Width, picture.Height};
}

void DrawGaugeStraight(TCanvas& target, const GaugePicture& picture) {
  const TBrush kept = target.Brush();
  const TRect strip{0, 0, picture.Width, picture.Height};
  target.Brush() = TBrush{};
  target.Brush().SetColor(picture.Field);
  target.FillRect(Intersect(picture.Bounds, strip));
  if (picture.HasBar) {
    const GaugeBar& bar = picture.Bar;
    if (bar.Filled) {
      target.Brush().SetColor(picture.BarColor);
      target.FillRect(Intersect({bar.BarLeft, bar.BarTop, bar.BarRight, bar.BarBottom}, strip));
    }
    if (bar.TwoSided) {
      // The composition's one-pixel pen line, downwards from the top without its end point.
      const int top = picture.Bounds.Top;
      const int end = (picture.Bounds.Bottom - picture.Bounds.Top) + 1;
      target.Brush().SetColor(clWindowFrame);
      // A one-pixel-wide fill stands in for the pen line; nothing is drawn unless the end lies
      // below the top.
      if (end > top) target.FillRect(Intersect({bar.CenterX, top, bar.CenterX + 1, end}, strip));
    }
  }
  target.Brush().SetColor(clBtnFace);
  target.FrameRect(strip);
  // The brush saved at the start goes back, so only the copy mode is left changed.
  target.Brush() = kept;
  target.SetCopyMode(SRCCOPY);
}

}  // namespace kelo

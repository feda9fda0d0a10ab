/*
 * Places and drives the small squares around a selected control. GrabRect puts a square just
 * outside the edge or corner it stands for, or centred on that side. DragEdges moves only the
 * named edges. A handle reports a drag as the total offset since its press, in screen pixels, to
 * the handler it was given.
 */
#include "GrabHandle.h"

#include <algorithm>

namespace kelo::designer {

// Example: for akLeft alone, x is Left - kGrabSize and y is the vertical middle, so the square
// sits just left of the bounds.
tk::TRect GrabRect(const tk::TRect& bounds, TGrabEdges edges) {
  const int midX = bounds.Left + bounds.Width() / 2 - kGrabSize / 2;
  const int midY = bounds.Top + bounds.Height() / 2 - kGrabSize / 2;
  const int x = (edges & tk::akLeft)    ? bounds.Left - kGrabSize
                : (edges & tk::akRight) ? bounds.Right
                                        : midX;
  const int y = (edges & tk::akTop)      ? bounds.Top - kGrabSize
                : (edges & tk::akBottom) ? bounds.Bottom
                                         : midY;
  return tk::Bounds(x, y, kGrabSize, kGrabSize);
}

tk::TRect DragEdges(const tk::TRect& bounds, TGrabEdges edges, int dx, int dy) {
  tk::TRect r = bounds;
  // Edges cannot cross: with Left 10, Right 50 and dx 45, Left becomes min(55, 49), which is 49.
  if (edges & tk::akLeft) r.Left = std::min(r.Left + dx, r.Right - 1);
  if (edges & tk::akRight) r.Right = std::max(r.Right + dx, r.Left + 1);
  if (edges & tk::akTop) r.Top = std::min(r.Top + dy, r.Bottom - 1);
  if (edges & tk::akBottom) r.Bottom = std::max(r.Bottom + dy, r.Top + 1);
  return r;
}

TGrabHandle::TGrabHandle(TGrabEdges edges, bool active, TDragHandler onDrag)
    : tk::TGraphicControl(nullptr), FEdges(edges), FActive(active), FOnDrag(std::move(onDrag)) {
  SetControlStyle(ControlStyle() | tk::csCaptureMouse | tk::csOpaque);
  const bool horizontal = edges == tk::akLeft || edges == tk::akRight;
  const bool vertical = edges == tk::akTop || edges == tk::akBottom;
  // A corner is "falling" when it is top left or bottom right; the other corners get the NE-SW
  // cursor.
  const bool falling = edges == (tk::akLeft | tk::akTop) || edges == (tk::akRight | tk::akBottom);
  // Inactive handles keep the default cursor and ignore presses.
  if (active)
    SetCursor(horizontal ? tk::crSizeWE
              : vertical ? tk::crSizeNS
              : falling  ? tk::crSizeNWSE
                         : tk::crSizeNESW);
}

void TGrabHandle::Paint() {
  tk::TCanvas& c = Canvas();
  c.Brush().SetColor(FActive ? tk::clBlack : tk::clGray);
  c.FillRect(ClientRect());
}

void TGrabHandle::MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
  tk::TGraphicControl::MouseDown(button, shift, x, y);
  if (!FActive || button != tk::mbLeft) return;
  FDragging = true;
  // The start is kept in screen coordinates because the handle itself moves while it is dragged.
  FStart = ClientToScreen({x, y});
}

void TGrabHandle::MouseMove(tk::TShiftState shift, int x, int y) {
  tk::TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) return;
  const tk::TPoint p = ClientToScreen({x, y});
  FOnDrag(FEdges, p.X - FStart.X, p.Y - FStart.Y, false);
}

void TGrabHandle::MouseUp(tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
  tk::TGraphicControl::MouseUp(button, shift, x, y);
  if (!FDragging || button != tk::mbLeft) return;
  FDragging = false;
  const tk::TPoint p = ClientToScreen({x, y});
  FOnDrag(FEdges, p.X - FStart.X, p.Y - FStart.Y, true);
}

}  // namespace kelo::designer

#pragma once
// The small squares around a selected control. With one control selected they are black and
// resize it when dragged (each moves the edges it sits on); with several they are grey marks only.

#include <functional>

#include "tk/controls/GraphicControl.h"

namespace kelo::designer {

// Which edges a handle moves: bits of tk::TAnchorKind (akLeft, akTop, akRight, akBottom).
using TGrabEdges = std::uint8_t;

inline constexpr int kGrabSize = 6;

// The eight handles' edges, clockwise from the top-left corner.
inline constexpr TGrabEdges kGrabEdges[8] = {
    tk::akLeft | tk::akTop,     tk::akTop,    tk::akRight | tk::akTop,   tk::akRight,
    tk::akRight | tk::akBottom, tk::akBottom, tk::akLeft | tk::akBottom, tk::akLeft};

// Where the handle for `edges` of a control at `bounds` lies (the same parent's coordinates):
// just outside the control, so that a windowed control does not hide it.
tk::TRect GrabRect(const tk::TRect& bounds, TGrabEdges edges);
// The bounds after dragging the handle for `edges` by (dx, dy), kept at least 1 x 1.
tk::TRect DragEdges(const tk::TRect& bounds, TGrabEdges edges, int dx, int dy);

class TGrabHandle : public tk::TGraphicControl {
 public:
  // `onDrag(edges, dx, dy, done)` is called while the handle is dragged with the offset from
  // where the press was (parent coordinates) and once more, with done, at the release.
  using TDragHandler = std::function<void(TGrabEdges, int, int, bool)>;
  TGrabHandle(TGrabEdges edges, bool active, TDragHandler onDrag);

 protected:
  void Paint() override;
  void MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) override;
  void MouseMove(tk::TShiftState shift, int x, int y) override;
  void MouseUp(tk::TMouseButton button, tk::TShiftState shift, int x, int y) override;

 private:
  TGrabEdges FEdges;
  bool FActive;
  TDragHandler FOnDrag;
  bool FDragging = false;
  tk::TPoint FStart;  // screen coordinates
};

}  // namespace kelo::designer

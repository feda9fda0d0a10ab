#pragma once
// The in-application drag: a source control is dragged over the controls under the pointer, each
// asked whether it accepts the source (entering, moving over, leaving); the release drops on an
// accepting target or cancels, and Escape cancels. The source holds the mouse capture meanwhile.
// A pending drag becomes active once the pointer has moved its threshold from the start.

#include "tk/core/Types.h"

namespace tk {

class TControl;
class TWindowSystem;

class TDragDrop {
 public:
  explicit TDragDrop(TWindowSystem& system) : FSystem(system) {}

  void BeginDrag(TControl* source, bool immediate, int threshold);
  void EndDrag(bool drop);
  TControl* Source() const { return FDrag.Source; }
  bool Active() const { return FDrag.Source && FDrag.Active; }
  // Whether the target under the pointer accepts the source.
  bool Accepted() const { return FDrag.Accepted; }

  // Pointer steps: true when the drag took the pointer event.
  bool PointerMove(TPoint screen);
  bool PointerButton(TPoint screen, bool down);
  void ControlGone(TControl* control);

 private:
  struct TState {
    TControl* Source = nullptr;
    bool Active = false;
    TPoint Start;
    int Threshold = 0;
    TControl* Target = nullptr;
    bool Accepted = false;
    TPoint TargetPoint;  // the last pointer position in the target's client coordinates
  };

  TWindowSystem& FSystem;
  TState FDrag;
};

}  // namespace tk

// The in-application drag: a source control is dragged over the controls under the pointer, each
// asked whether it accepts the source (entering, moving over, leaving); the release drops on an
// accepting target or cancels, and Escape cancels. The source holds the mouse capture meanwhile.

#include <cstdlib>

#include "WindowSystem.h"
#include "tk/core/ComponentTracker.h"

namespace tk {

namespace {

// How far the pointer moves with the button held before a pending drag starts (the classic
// drag threshold): a press that stays within it is still a click.
constexpr int kDragThreshold = 5;

}  // namespace

// Handlers may free the source or the target: every call is followed by a check.

void TDragDrop::BeginDrag(TControl* source, bool immediate, int threshold) {
  if (!source || FDrag.Source) return;
  FDrag = TState{};
  FDrag.Source = source;
  FDrag.Start = FSystem.Input().Pointer();
  FDrag.Threshold = threshold < 0 ? kDragThreshold : threshold;
  FSystem.Input().SetCapture(source);
  if (immediate) {
    FDrag.Active = true;
    PointerMove(FSystem.Input().Pointer());
  }
}

void TDragDrop::EndDrag(bool drop) {
  if (!FDrag.Source) return;
  const TState drag = FDrag;
  FDrag = TState{};
  TInputRouter& input = FSystem.Input();
  if (input.Capture() == drag.Source) input.SetCapture(nullptr);
  input.UpdateCursor();
  if (!drag.Active) return;
  TControl* target = drop && drag.Accepted ? drag.Target : nullptr;
  TComponentTracker sourceAlive(drag.Source);
  if (target) {
    TComponentTracker targetAlive(target);
    target->DragDrop(drag.Source, drag.TargetPoint.X, drag.TargetPoint.Y);
    // The drop may have freed the target (the source is told of no target then) or the source.
    if (sourceAlive.Deleted()) return;
    if (targetAlive.Deleted()) target = nullptr;
  } else if (drag.Target) {
    bool accept = false;
    drag.Target->DragOver(drag.Source, drag.TargetPoint.X, drag.TargetPoint.Y, dsDragLeave, accept);
    if (sourceAlive.Deleted()) return;
  }
  drag.Source->DoEndDrag(target, target ? drag.TargetPoint.X : 0, target ? drag.TargetPoint.Y : 0);
}

bool TDragDrop::PointerMove(TPoint screen) {
  if (!FDrag.Source) return false;
  if (!FDrag.Active) {
    if (std::abs(screen.X - FDrag.Start.X) < FDrag.Threshold &&
        std::abs(screen.Y - FDrag.Start.Y) < FDrag.Threshold)
      return false;  // still a plain press: the source sees the move
    FDrag.Active = true;
  }
  TPoint client;
  TControl* target = FSystem.Input().HitTest(screen, client);
  TComponentTracker sourceAlive(FDrag.Source);
  if (target != FDrag.Target) {
    if (TControl* old = FDrag.Target) {
      FDrag.Target = nullptr;
      FDrag.Accepted = false;
      bool ignored = false;
      old->DragOver(FDrag.Source, FDrag.TargetPoint.X, FDrag.TargetPoint.Y, dsDragLeave, ignored);
      if (sourceAlive.Deleted() || !FDrag.Source) return true;
    }
    // The leave handler may have moved or freed things: hit-test again.
    target = FSystem.Input().HitTest(screen, client);
    FDrag.Target = target;
    FDrag.TargetPoint = client;
    if (target) {
      bool accept = false;
      target->DragOver(FDrag.Source, client.X, client.Y, dsDragEnter, accept);
      if (sourceAlive.Deleted() || !FDrag.Source) return true;
      FDrag.Accepted = accept && FDrag.Target == target;
    }
  } else if (target) {
    FDrag.TargetPoint = client;
    bool accept = false;
    target->DragOver(FDrag.Source, client.X, client.Y, dsDragMove, accept);
    if (sourceAlive.Deleted() || !FDrag.Source) return true;
    FDrag.Accepted = accept && FDrag.Target == target;
  }
  FSystem.Input().UpdateCursor();
  return true;
}

bool TDragDrop::PointerButton(TPoint screen, bool down) {
  if (!FDrag.Source) return false;
  if (!FDrag.Active) {
    // Released before the threshold: it was a click, and the source sees the release.
    if (!down) FDrag = TState{};
    return false;
  }
  if (down) return true;  // another button during the drag: ignored
  PointerMove(screen);
  EndDrag(true);
  return true;
}

void TDragDrop::ControlGone(TControl* control) {
  if (FDrag.Target == control) {
    FDrag.Target = nullptr;
    FDrag.Accepted = false;
  }
  if (FDrag.Source == control) FDrag = TState{};
}

}  // namespace tk

/*
 * Receives the designed form's mouse and key messages and turns them into the designer's commands.
 * A left press starts one of three modes: placing a palette class, a rubber band on the form or a
 * container, or moving the selection. Moves and the release then finish that mode in Drag. Grab
 * handles are kept in step with the selected controls by UpdateHandles, and their drags resize a
 * control through HandleDragged. FormReplaced and the destructor drop the handles and the band,
 * which point into the form.
 */
#include "DesignSurface.h"

#include <cstdlib>

#include "GridSnap.h"
#include "RubberBand.h"
#include "tk/core/Exceptions.h"
#include "tk/window/Window.h"

namespace kelo::designer {

// The surface owns the handles and the band and deletes them here.
TDesignSurface::~TDesignSurface() {
  DropHandles();
  delete FBand;
}

// Climbs the parents until it reaches the form or a control the form owns; it returns null when
// the chain ends first.
tk::TControl* TDesignSurface::DesignedControlOf(tk::TControl* control) const {
  tk::TForm* form = FDesigner->DesignedForm();
  while (control && control != form && control->Owner() != form) control = control->Parent();
  return control;
}

// Goes through screen coordinates because the container may be nested at any depth in the form.
tk::TPoint TDesignSurface::ToContainer(tk::TWinControl* container, tk::TPoint formPoint) const {
  const tk::TPoint screen = FDesigner->DesignedForm()->ClientToScreen(formPoint);
  return container->ScreenToClient(screen);
}

// Returning true keeps a message from the control; false lets it go through. Without a designed
// form nothing is taken.
bool TDesignSurface::IsDesignMsg(tk::TControl* sender, tk::TMessage& message) {
  tk::TForm* form = FDesigner ? FDesigner->DesignedForm() : nullptr;
  if (!form) return false;
  switch (message.Msg) {
    case tk::WM_LBUTTONDOWN:
    case tk::WM_LBUTTONDBLCLK:
    case tk::WM_MOUSEMOVE:
    case tk::WM_LBUTTONUP: {
      const tk::TWMMouse mouse = tk::CrackMouse(message);
      // The position is moved from the sender's client coordinates into the form's, where FStart
      // is kept.
      const tk::TPoint p = form->ScreenToClient(sender->ClientToScreen(mouse.Pos));
      if (message.Msg == tk::WM_MOUSEMOVE) {
        // Moves and releases matter only while a press has started a mode.
        if (FMode != TMode::None) Drag(p, false);
      } else if (message.Msg == tk::WM_LBUTTONUP) {
        if (FMode != TMode::None) Drag(p, true);
      } else {
        // A double click starts a press just as a single press does.
        Press(sender, p, mouse.Keys);
      }
      return true;
    }
    case tk::WM_KEYDOWN:
      // Keys wait until a drag is over: a delete or an undo would pull its controls away.
      if (FMode != TMode::None || FResizing) return true;
      try {
        const std::uint16_t key = tk::CrackKey(message).Key;
        const tk::TShiftState shift = tk::GetKeyboardShift();
        // When KeyCommand handles the key, the handles follow the new selection or bounds. An
        // EReadError goes to OnError, and any other exception passes on to the caller.
        if (FDesigner->KeyCommand(key, shift))
          UpdateHandles();
        else if (OnOtherKey)
          OnOtherKey(key, shift);
      } catch (const tk::EReadError& e) {
        if (OnError) OnError(e.what());
      }
      // Every key down is taken, command or not.
      return true;
    default:
      return false;
  }
}

void TDesignSurface::Press(tk::TControl* sender, tk::TPoint formPoint, tk::TShiftState shift) {
  tk::TForm* form = FDesigner->DesignedForm();
  FStart = formPoint;
  FShift = shift.Contains(tk::ssShift);
  FMoved = false;
  // Capture keeps moves and the release coming after the mouse leaves the pressed control.
  form->SetMouseCapture(true);
  // A pending palette pick wins over selecting.
  if (FDesigner->Placing()) {
    FMode = TMode::Place;
    FContainer = FDesigner->ContainerAt(formPoint);
    return;
  }
  tk::TControl* target = DesignedControlOf(sender);
  if (!target || target == form) {
    FMode = TMode::Band;
    FContainer = form;
    return;
  }
  // The selection is updated before the moved controls are recorded, so FMoving is the selection
  // as ClickSelect leaves it.
  FDesigner->ClickSelect(target, FShift);
  FMode = TMode::Move;
  FMoving.clear();
  for (tk::TComponent* c : FDesigner->Selection())
    if (auto* control = dynamic_cast<tk::TControl*>(c); control && control != form)
      FMoving.emplace_back(control, control->BoundsRect());
}

// Offsets are measured from the press and applied to the starting bounds, so each move recomputes
// positions and errors never add up.
void TDesignSurface::Drag(tk::TPoint p, bool done) {
  tk::TForm* form = FDesigner->DesignedForm();
  const bool snap = !tk::GetKeyboardShift().Contains(tk::ssAlt);
  const int dx = p.X - FStart.X;
  const int dy = p.Y - FStart.Y;
  // A press that moves less than a few pixels is a click.
  if (std::abs(dx) > 2 || std::abs(dy) > 2) FMoved = true;
  // The mode is kept before the release resets it, so that the last step still runs.
  const TMode mode = FMode;
  if (done) {
    FMode = TMode::None;
    form->SetMouseCapture(false);
  }
  switch (mode) {
    case TMode::Move:
      // A move that stays within 2 pixels changes nothing. FMoved never goes back to false during
      // a drag.
      if (!FMoved) break;
      for (auto& [control, start] : FMoving) {
        const int left = snap ? SnapToGrid(start.Left + dx) : start.Left + dx;
        const int top = snap ? SnapToGrid(start.Top + dy) : start.Top + dy;
        control->SetBounds(left, top, start.Width(), start.Height());
      }
      UpdateHandles();
      // The model is told of the change only once, on release.
      if (done) FDesigner->NotifyModified();
      break;
    case TMode::Band:
    case TMode::Place: {
      const tk::TPoint a = ToContainer(FContainer, FStart);
      const tk::TPoint b = ToContainer(FContainer, p);
      const tk::TRect rect = DraggedRect(a, b, snap);
      if (!done) {
        if (!FMoved) break;
        if (!FBand) FBand = new TRubberBand();
        FBand->SetParent(FContainer);
        // The preview rectangle snaps only while placing; a band selection uses the unsnapped
        // rectangle.
        FBand->SetBoundsRect(DraggedRect(a, b, mode == TMode::Place && snap));
        break;
      }
      delete FBand;
      FBand = nullptr;
      if (mode == TMode::Band) {
        // A band released without moving acts as a click on the empty form and selects the form.
        if (FMoved)
          FDesigner->SelectInRect(FContainer, DraggedRect(a, b, false), FShift);
        else
          FDesigner->ClickSelect(form, false);
      } else if (const tk::TClassInfo* cls = FDesigner->Placing()) {
        // Place receives the snapped rectangle and whether the mouse moved, so it can tell a click
        // from a drag.
        FDesigner->Place(*cls, FContainer, rect, FMoved);
      }
      break;
    }
    case TMode::None:
      break;
  }
}

void TDesignSurface::DropHandles() {
  for (TGrabHandle* h : FHandles) delete h;
  FHandles.clear();
  FHandleTargets.clear();
  // With its handles gone, no resize can still be running.
  FResizing = false;
}

void TDesignSurface::FormReplaced() {
  DropHandles();
  delete FBand;
  FBand = nullptr;
  FMode = TMode::None;
  FMoving.clear();
  FContainer = nullptr;
}

void TDesignSurface::UpdateHandles() {
  std::vector<tk::TControl*> targets;
  tk::TForm* form = FDesigner ? FDesigner->DesignedForm() : nullptr;
  if (form)
    for (tk::TComponent* c : FDesigner->Selection())
      if (auto* control = dynamic_cast<tk::TControl*>(c); control && control != form)
        targets.push_back(control);
  // Handles are rebuilt only when the targets change; otherwise they are only moved. This matters
  // during a resize, because HandleDragged calls this method and a rebuild would delete the handle
  // being dragged.
  if (targets != FHandleTargets) {
    DropHandles();
    // Only a single selected control gets active, draggable handles.
    const bool active = targets.size() == 1;
    for (tk::TControl* target : targets)
      for (TGrabEdges edges : kGrabEdges)
        FHandles.push_back(
            new TGrabHandle(edges, active, [this, target](TGrabEdges e, int dx, int dy, bool done) {
              HandleDragged(target, e, dx, dy, done);
            }));
    FHandleTargets = targets;
  }
  // FHandles holds each target's handles in kGrabEdges order, which is how they were built, so i
  // stays in step.
  size_t i = 0;
  for (tk::TControl* target : FHandleTargets)
    for (TGrabEdges edges : kGrabEdges) {
      TGrabHandle* h = FHandles[i++];
      // The handle shares the target's parent, so GrabRect can work in the same coordinates as
      // BoundsRect.
      h->SetParent(target->Parent());
      h->SetBoundsRect(GrabRect(target->BoundsRect(), edges));
    }
}

void TDesignSurface::HandleDragged(tk::TControl* target, TGrabEdges edges, int dx, int dy,
                                   bool done) {
  // A handle drag is ignored while a mouse-down mode is running.
  if (FMode != TMode::None) return;
  // The starting bounds are taken on the first event, since dx and dy are totals from the handle's
  // press.
  if (!FResizing) {
    FResizeStart = target->BoundsRect();
    FResizing = true;
  }
  tk::TRect r = DragEdges(FResizeStart, edges, dx, dy);
  if (!tk::GetKeyboardShift().Contains(tk::ssAlt)) {
    // The dragged edges land on the grid; the others stay where they are.
    if (edges & tk::akLeft) r.Left = std::min(SnapToGrid(r.Left), r.Right - 1);
    if (edges & tk::akRight) r.Right = std::max(SnapToGrid(r.Right), r.Left + 1);
    if (edges & tk::akTop) r.Top = std::min(SnapToGrid(r.Top), r.Bottom - 1);
    if (edges & tk::akBottom) r.Bottom = std::max(SnapToGrid(r.Bottom), r.Top + 1);
  }
  target->SetBoundsRect(r);
  UpdateHandles();
  if (done) {
    FResizing = false;
    FDesigner->NotifyModified();
  }
}

}  // namespace kelo::designer

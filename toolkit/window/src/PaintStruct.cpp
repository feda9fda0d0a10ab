// The public paint helpers of tk/PaintStruct.h.

#include "tk/window/PaintStruct.h"

#include <utility>

#include "WindowSystem.h"
#include "tk/core/ComponentTracker.h"
#include "tk/window/WinControl.h"

namespace tk {

TCanvas* PaintCanvasOf(const TMessage& m) {
  TPaintStruct* ps = PaintStructOf(m);
  if (!ps || !ps->Canvas) return nullptr;
  if (const TControl* receiver = std::exchange(ps->Receiver, nullptr)) {
    // The canvas a new one would be: what the last message's handler left is reset.
    TCanvas& canvas = *ps->Canvas;
    canvas.Pen() = TPen{};
    canvas.Brush() = TBrush{};
    canvas.SetCopyMode(SRCCOPY);
    canvas.SetPenPos({});
    canvas.SetTarget(ps->Buffer, ps->Origin, ps->Clip);
    canvas.Font().Assign(receiver->Font());
    canvas.Brush().SetColor(receiver->Color());
  }
  return ps->Canvas;
}

void BindCanvasToScreen(const TControl& control, TCanvas& canvas) {
  TWinControl* top = control.TopLevelParent();
  TBitmap* buffer =
      (top && top->HandleAllocated())
          ? const_cast<TBitmap*>(
                RequireWindowSystem(WindowSystemOf(*top)).Painter().BackBuffer(top->Handle()))
          : nullptr;
  if (!buffer || !control.Showing()) {
    canvas.ClearTarget();
    return;
  }
  // The client origin of the control in its top-level window's client coordinates.
  const TPoint screenClient = control.ClientOrigin();
  // The back buffer starts at the top-level window's menu band.
  const TPoint topClient{top->ClientOrigin().X, top->ClientOrigin().Y - top->MenuBandHeight()};
  const TPoint origin{screenClient.X - topClient.X, screenClient.Y - topClient.Y};
  TRegion clip(Bounds(origin.X, origin.Y, control.ClientWidth(), control.ClientHeight()));
  for (const TControl* c = &control; c->Parent() != nullptr; c = c->Parent()) {
    const TWinControl* p = c->Parent();
    const TPoint pc = p->ClientOrigin();
    clip.IntersectWith(p->ChildArea().Offset(pc.X - topClient.X, pc.Y - topClient.Y));
  }
  canvas.SetTarget(buffer->Buffer(), origin, clip);
}

void PaintOnCanvas(const TMessage& message, const TControl& control, TCanvas& canvas,
                   bool& painting, const std::function<void()>& paint) {
  TPaintStruct* ps = PaintStructOf(message);
  if (!ps) return;
  canvas.SetTarget(ps->Buffer, ps->Origin, ps->Clip);
  canvas.Font().Assign(control.Font());
  // The paint may free the control (and `painting` with it) or throw.
  TComponentTracker alive(&control);
  painting = true;
  try {
    paint();
  } catch (...) {
    if (!alive.Deleted()) painting = false;
    throw;
  }
  if (!alive.Deleted()) painting = false;
}

}  // namespace tk

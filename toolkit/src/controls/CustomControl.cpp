/*
 * Gives windowed controls a canvas and a Paint hook. On WM_PAINT, the canvas is pointed at the
 * buffer, origin and clip of the message's paint struct and given the control's font. Paint then
 * runs with FPainting set. Outside painting, Canvas binds the canvas to the screen instead.
 */
#include "tk/CustomControl.h"

#include "tk/ClassInfo.h"
#include "tk/PaintStruct.h"
#include "window/WindowSystem.h"

namespace tk {

const TClassInfo& TCustomControl::StaticClass() {
  static const TClassInfo info("TCustomControl", &TWinControl::StaticClass());
  return info;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCanvas& TCustomControl::Canvas() {
  if (!FPainting) BindCanvasToScreen(*this, FCanvas);
  return FCanvas;
}

void TCustomControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT) return TWinControl::Dispatch(message);
  TPaintStruct* ps = PaintStructOf(message);
  // A paint message without a paint struct is dropped.
  if (!ps) return;
  FCanvas.SetTarget(ps->Buffer, ps->Origin, ps->Clip);
  FCanvas.Font().Assign(Font());
  FPainting = true;
  Paint();
  // FPainting is cleared after Paint, so later Canvas calls bind to the screen again.
  FPainting = false;
}

void TCustomControl::Paint() {}

}  // namespace tk

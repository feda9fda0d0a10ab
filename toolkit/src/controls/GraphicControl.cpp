/*
 * A control without a window of its own, painted through one shared canvas. A WM_PAINT message
 * aims that canvas at the message's buffer and runs Paint; outside painting, Canvas() binds it to
 * the screen instead.
 */
#include "tk/GraphicControl.h"

#include "tk/ClassInfo.h"
#include "tk/PaintStruct.h"
#include "window/WindowSystem.h"

namespace tk {

const TClassInfo& TGraphicControl::StaticClass() {
  static const TClassInfo info("TGraphicControl", &TControl::StaticClass());
  return info;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TCanvas& TGraphicControl::Canvas() {
  // FPainting keeps a call from inside Paint from rebinding the canvas away from the paint buffer.
  if (!FPainting) BindCanvasToScreen(*this, FCanvas);
  return FCanvas;
}

void TGraphicControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT) return TControl::Dispatch(message);
  TPaintStruct* ps = PaintStructOf(message);
  if (!ps) return;
  FCanvas.SetTarget(ps->Buffer, ps->Origin, ps->Clip);
  FCanvas.Font().Assign(Font());
  FPainting = true;
  Paint();
  FPainting = false;
}

void TGraphicControl::Paint() {}

}  // namespace tk

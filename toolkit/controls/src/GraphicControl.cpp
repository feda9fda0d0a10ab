/*
 * Gives a windowless control a canvas and a paint path. WM_PAINT goes to PaintOnCanvas, which runs
 * the virtual Paint (empty here) on FCanvas with FPainting set; outside painting, Canvas() first
 * binds FCanvas to the screen. All other messages go to TControl.
 */
#include "tk/controls/GraphicControl.h"

#include "tk/controls/PopupMenu.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/PaintStruct.h"

namespace tk {

const TClassInfo& TGraphicControl::StaticClass() {
  using T = TGraphicControl;
  static const TClassInfo info(
      "TGraphicControl", &TControl::StaticClass(), {},
      TPropertyList<T>()
          .Reference<TPopupMenu>("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
          .Take());
  return info;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TCanvas& TGraphicControl::Canvas() {
  if (!FPainting) BindCanvasToScreen(*this, FCanvas);
  return FCanvas;
}

void TGraphicControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT) return TControl::Dispatch(message);
  PaintOnCanvas(message, *this, FCanvas, FPainting, [this] { Paint(); });
}

void TGraphicControl::Paint() {}

}  // namespace tk

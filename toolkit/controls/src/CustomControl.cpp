/*
 * Gives a windowed control a canvas of its own and an overridable Paint. WM_PAINT goes to
 * PaintOnCanvas along with FCanvas, FPainting and a callback to Paint. Every other message goes to
 * TWinControl.
 */
#include "tk/controls/CustomControl.h"

#include "tk/controls/PopupMenu.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/PaintStruct.h"

namespace tk {

const TClassInfo& TCustomControl::StaticClass() {
  using T = TCustomControl;
  static const TClassInfo info(
      "TCustomControl", &TWinControl::StaticClass(), {},
      TPropertyList<T>()
          .Reference<TPopupMenu>("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
          .Take());
  return info;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCanvas& TCustomControl::Canvas() {
  // While FPainting is set, FCanvas stays as the paint left it; only outside a paint is it bound
  // to the screen.
  if (!FPainting) BindCanvasToScreen(*this, FCanvas);
  return FCanvas;
}

void TCustomControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT) return TWinControl::Dispatch(message);
  PaintOnCanvas(message, *this, FCanvas, FPainting, [this] { Paint(); });
}

void TCustomControl::Paint() {}

}  // namespace tk

#pragma once
/// \file
/// What WM_PAINT, WM_ERASEBKGND and WM_NCPAINT carry in WParam: the surface to draw on, where the
/// receiving area's (0, 0) lies on it, the clip, and a canvas already set up that way.

#include <functional>

#include "tk/core/Messages.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/Region.h"

namespace tk {

/// What a paint message carries (see the file description above).
struct TPaintStruct {
  TPixelBuffer Buffer;        ///< the surface (the window's back buffer)
  TPoint Origin;              ///< where the receiving area's (0, 0) lies on it
  TRegion Clip;               ///< the area to paint, in the buffer's coordinates
  TCanvas* Canvas = nullptr;  ///< a canvas set up with the origin and clip
};

/// The paint messages' cracker and maker: the one place their WParam is turned into a pointer and
/// back. Only the handlers of WM_PAINT, WM_ERASEBKGND and WM_NCPAINT crack it.
inline TPaintStruct* PaintStructOf(const TMessage& m) {
  return reinterpret_cast<TPaintStruct*>(m.WParam);
}
/// The WParam of a paint message for `ps`.
inline WPARAM MakePaintWParam(TPaintStruct& ps) {
  return reinterpret_cast<WPARAM>(&ps);
}
/// The canvas a paint message carries, or nullptr (a paint sent without one draws nowhere).
inline TCanvas* PaintCanvasOf(const TMessage& m) {
  const TPaintStruct* ps = PaintStructOf(m);
  return ps ? ps->Canvas : nullptr;
}

class TControl;

/// Points a control's canvas at the visible part of its client area on its window's back buffer,
/// for drawing outside a paint; with no window it draws nowhere.
void BindCanvasToScreen(const TControl& control, TCanvas& canvas);
/// Runs a control's own Paint for a WM_PAINT: the canvas is pointed at the paint's area and the
/// control's font, and `painting` is set while `paint` runs.
void PaintOnCanvas(const TMessage& message, const TControl& control, TCanvas& canvas,
                   bool& painting, const std::function<void()>& paint);

}  // namespace tk

#pragma once
/// \file
/// What WM_PAINT, WM_ERASEBKGND and WM_NCPAINT carry in WParam: the surface to draw on, where the
/// receiving area's (0, 0) lies on it, the clip, and a canvas already set up that way.

#include <functional>

#include "tk/core/Messages.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/Region.h"

namespace tk {

class TControl;

/// What a paint message carries (see the file description above).
struct TPaintStruct {
  TPixelBuffer Buffer;        ///< the surface (the window's back buffer)
  TPoint Origin;              ///< where the receiving area's (0, 0) lies on it
  TRegion Clip;               ///< the area to paint, in the buffer's coordinates
  TCanvas* Canvas = nullptr;  ///< the canvas; read it through PaintCanvasOf, which sets it up
  /// The control whose font and colour the canvas takes when a handler first asks for it, or
  /// nullptr once it is set up: most handlers draw on a canvas of their own, so a message's
  /// canvas is set up only for a handler that draws on it.
  const TControl* Receiver = nullptr;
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
/// The canvas a paint message carries, set up as a new canvas on the paint's area (origin, clip,
/// the receiver's font and colour) the first time a handler of the message asks for it; nullptr
/// when the message carries none (it draws nowhere).
TCanvas* PaintCanvasOf(const TMessage& m);

/// Points a control's canvas at the visible part of its client area on its window's back buffer,
/// for drawing outside a paint; with no window it draws nowhere.
void BindCanvasToScreen(const TControl& control, TCanvas& canvas);
/// Runs a control's own Paint for a WM_PAINT: the canvas is pointed at the paint's area and the
/// control's font, and `painting` is set while `paint` runs.
void PaintOnCanvas(const TMessage& message, const TControl& control, TCanvas& canvas,
                   bool& painting, const std::function<void()>& paint);

}  // namespace tk

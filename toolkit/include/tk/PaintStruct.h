#pragma once
// What WM_PAINT, WM_ERASEBKGND and WM_NCPAINT carry in WParam: the surface to draw on, where the
// receiving area's (0, 0) lies on it, the clip, and a canvas already set up that way.

#include "tk/Canvas.h"
#include "tk/Region.h"

namespace tk {

struct TPaintStruct {
  TPixelBuffer Buffer;
  TPoint Origin;
  TRegion Clip;
  TCanvas* Canvas = nullptr;
};

inline TPaintStruct* PaintStructOf(const TMessage& m) {
  return reinterpret_cast<TPaintStruct*>(m.WParam);
}

}  // namespace tk

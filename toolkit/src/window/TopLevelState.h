#pragma once
// What the window system keeps per top-level window: its backend surface, its back buffer, the
// area still to paint and the area painted but not yet presented.

#include <string>

#include "tk/Backend.h"
#include "tk/Bitmap.h"
#include "tk/Region.h"

namespace tk {

struct TTopLevelState {
  TSurfaceId Surface = 0;
  bool SurfaceVisible = false;
  TRect SurfaceBounds;
  std::string Title;
  TBitmap Buffer;
  // Invalid: to be painted at the next paint of the window.
  TRegion Dirty;
  // Painted into the back buffer but not yet presented.
  TRect Unpresented;
  // A paint of the window is running (a nested request is served by its loop).
  bool Painting = false;
};

}  // namespace tk

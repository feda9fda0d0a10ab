#pragma once
// What the window system keeps per top-level window: its backend surface, its back buffer, the
// area still to paint and the area painted but not yet presented.

#include <string>

#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Region.h"
#include "tk/platform/Backend.h"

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

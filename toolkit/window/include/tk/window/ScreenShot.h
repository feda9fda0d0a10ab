#pragma once
/// \file
/// What a person sees of a control: its client area as its top-level window shows it, with pending
/// paints done first, clipped by its parents. Windows of other programs or of this one that overlap
/// it are not included.

#include <string>

#include "tk/graphics/Bitmap.h"

namespace tk {

class TControl;

/// An empty bitmap when the control is not showing.
TBitmap ScreenShot(const TControl& control);
/// The same, written as a PNG; throws std::runtime_error naming the path on failure.
void SaveScreenShot(const TControl& control, const std::string& path);

}  // namespace tk

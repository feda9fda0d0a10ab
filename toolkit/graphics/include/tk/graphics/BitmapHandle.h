#pragma once
/// \file
/// Bitmap handles: a bitmap that the toolkit owns until somebody takes it over. LoadBitmap gives
/// one; a glyph assignment takes it over (TakeBitmapHandle) or DeleteObject frees it. Exactly one
/// of the two must happen to each handle, as with the classic desktop API.

#include "tk/graphics/Bitmap.h"

namespace tk {

struct TBitmapHandleObject;
/// 0 is no bitmap.
using HBITMAP = TBitmapHandleObject*;

/// A handle owning `bitmap`.
HBITMAP CreateBitmapHandle(TBitmap bitmap);
/// The bitmap behind a handle, for reading; nullptr for 0.
const TBitmap* BitmapOfHandle(HBITMAP handle);
/// Moves the bitmap out and frees the handle; an empty bitmap for 0. The handle is invalid after.
TBitmap TakeBitmapHandle(HBITMAP handle);
/// Frees the handle and its bitmap; 0 is ignored.
void DeleteObject(HBITMAP handle);

}  // namespace tk

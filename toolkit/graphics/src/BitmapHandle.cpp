/*
 * Boxes a TBitmap on the heap behind an HBITMAP pointer: CreateBitmapHandle moves the bitmap in,
 * BitmapOfHandle looks at it, and TakeBitmapHandle or DeleteObject ends the box, after which the
 * handle must not be used.
 */
#include "tk/graphics/BitmapHandle.h"

#include <utility>

namespace tk {

struct TBitmapHandleObject {
  TBitmap Bitmap;
};

HBITMAP CreateBitmapHandle(TBitmap bitmap) {
  return new TBitmapHandleObject{std::move(bitmap)};
}

const TBitmap* BitmapOfHandle(HBITMAP handle) {
  return handle ? &handle->Bitmap : nullptr;
}

TBitmap TakeBitmapHandle(HBITMAP handle) {
  if (!handle) return {};
  TBitmap bitmap = std::move(handle->Bitmap);
  delete handle;
  return bitmap;
}

void DeleteObject(HBITMAP handle) {
  delete handle;
}

}  // namespace tk

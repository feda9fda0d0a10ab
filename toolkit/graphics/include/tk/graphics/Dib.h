#pragma once
/// \file
/// Windows device-independent bitmaps: .bmp files and the packed form stored in bitmap resources
/// (a BITMAPINFOHEADER, the palette and the pixel rows, without the 14-byte file header).
///
/// Both readers take untrusted bytes: every read is bounds-checked, and anything malformed throws
/// EInvalidGraphic naming the byte offset and what was expected there. What a bitmap costs is
/// bounded by its input, so a file of a few bytes never costs more than a few MiB: no side beyond
/// 32767 pixels (the largest X11 window) and at most 2^28 pixels; an uncompressed bitmap must
/// carry all of its pixel rows; an RLE bitmap may claim 1 Mi pixels, or 1024 pixels per byte of
/// its compressed data when that is more. Larger claims throw EInvalidGraphic at the width.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tk/core/Exceptions.h"
#include "tk/graphics/Bitmap.h"

namespace tk {

/// Malformed picture data. Offset() is the byte offset into the data given to the reader.
class EInvalidGraphic : public Exception {
 public:
  /// The error `what` at byte `offset` of the data.
  EInvalidGraphic(std::size_t offset, const std::string& what);
  /// Where in the data the fault lies.
  std::size_t Offset() const { return FOffset; }

 private:
  std::size_t FOffset;
};

/// A .bmp file: "BM", the file header, then the packed bitmap; the pixels start at the file
/// header's bits offset.
TBitmap ReadBmp(std::span<const std::uint8_t> data);
/// A packed bitmap: header, palette (and colour masks) then the pixel rows directly after them.
/// Supports 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up and top-down rows, and RLE8/RLE4
/// compression (bottom-up only). Pixels that an RLE stream skips take palette entry 0.
TBitmap ReadPackedDib(std::span<const std::uint8_t> data);

}  // namespace tk

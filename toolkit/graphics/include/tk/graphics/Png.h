#pragma once
/// \file
/// PNG files: 8-bit RGB out, any PNG in. Errors throw std::runtime_error naming the path.

#include <cstdint>
#include <string>

#include "tk/graphics/Bitmap.h"

namespace tk {

/// Writes the bitmap as an 8-bit RGB PNG.
void SavePng(const TBitmap& bitmap, const std::string& path);
/// bits are TColor pixels (0x00BBGGRR), stride in pixels.
void WritePng(const std::uint32_t* bits, int width, int height, int stride,
              const std::string& path);
/// Alpha, if any, is composited over black.
TBitmap LoadPng(const std::string& path);

}  // namespace tk

#pragma once
/// \file
/// Icons: .ico files holding several images (BMP or PNG entries), of which the reader picks the
/// one that best fits a requested size.

#include <cstdint>
#include <span>
#include <vector>

#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Dib.h"

namespace tk {

/// One icon image: its colours and, per pixel, its opacity 0 (transparent) .. 255, in the
/// bitmap's row order.
struct TIconImage {
  TBitmap Bitmap;                   ///< the colours
  std::vector<std::uint8_t> Alpha;  ///< one opacity byte per pixel
};

/// The entry of the .ico file that best fits `size` pixels: the smallest at least that large,
/// else the largest; among equal sizes the deepest colour. BMP entries take their transparency
/// from the AND mask, or from the alpha channel of 32-bit images; PNG entries from their alpha.
/// Malformed data throws EInvalidGraphic with the offset in the file. Images are bounded by their
/// input as bitmaps are (tk/Dib.h): a PNG image counts as compressed data.
TIconImage ReadIcon(std::span<const std::uint8_t> data, int size);

}  // namespace tk

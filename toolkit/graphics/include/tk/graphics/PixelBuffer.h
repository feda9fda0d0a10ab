#pragma once
/// \file
/// A view of pixels owned elsewhere (a bitmap or a window's back buffer).

#include <cstdint>

namespace tk {

/// Pixels are in TColor layout 0x00BBGGRR with the top byte 0; Stride counts pixels per row.
struct TPixelBuffer {
  std::uint32_t* Bits = nullptr;  ///< the first pixel of the first row
  int Width = 0;                  ///< pixels a row
  int Height = 0;                 ///< rows
  int Stride = 0;                 ///< pixels from one row's start to the next's
};

}  // namespace tk

#pragma once
/// \file
/// A view of pixels owned elsewhere (a bitmap or a window's back buffer).

#include <cstdint>

namespace tk {

/// Pixels are in TColor layout 0x00BBGGRR with the top byte 0; Stride counts pixels per row.
struct TPixelBuffer {
  std::uint32_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
};

}  // namespace tk

#pragma once
// The X11 backend's pixel conversion, free of any connection: the toolkit's colours (0x00BBGGRR)
// to a TrueColor visual's 32-bit pixels.

#include <cstdint>

namespace tk::x11 {

// Where the 8-bit channels lie in a 32-bit pixel (the usual X layout is 0x00RRGGBB).
struct TPixelLayout {
  int RedShift = 16;
  int GreenShift = 8;
  int BlueShift = 0;
};

// The channel's shift from its mask (0x00FF0000 -> 16).
int ShiftOfMask(unsigned long mask);

// Writes `count` colours of `src` to `dst` as pixels of `layout`, each repeated `scale` times
// (nearest-neighbour scaling of a row).
void ConvertRow(const std::uint32_t* src, int count, std::uint32_t* dst, const TPixelLayout& layout,
                int scale);

}  // namespace tk::x11

/*
 * Converts the toolkit's 0x00BBGGRR colours into pixels of a TrueColor visual, placing each
 * channel at the shift its mask gives.
 */
#include "X11Pixels.h"

namespace tk::x11 {

int ShiftOfMask(unsigned long mask) {
  // A zero mask would never end the loop below, so it gives 0.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

void ConvertRow(const std::uint32_t* src, int count, std::uint32_t* dst, const TPixelLayout& layout,
                int scale) {
  const bool usual = layout.RedShift == 16 && layout.GreenShift == 8 && layout.BlueShift == 0;
  if (usual && scale == 1) {
    // The common case, a first frame's whole window: red and blue trade places.
    for (int x = 0; x < count; ++x) {
      const std::uint32_t c = src[x];
      // Example: 0x00332211 becomes 0x00112233.
      dst[x] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    return;
  }
  for (int x = 0; x < count; ++x) {
    const std::uint32_t c = src[x];
    const std::uint32_t p = ((c & 0xFFu) << layout.RedShift) |
                            (((c >> 8) & 0xFFu) << layout.GreenShift) |
                            (((c >> 16) & 0xFFu) << layout.BlueShift);
    // Each pixel is written scale times, so dst needs count*scale entries.
    for (int j = 0; j < scale; ++j) *dst++ = p;
  }
}

}  // namespace tk::x11

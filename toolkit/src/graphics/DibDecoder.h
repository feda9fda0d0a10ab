#pragma once
// The decoder behind the BMP and ICO readers: a packed DIB into top-down pixels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tk::detail {

struct TDibImage {
  int Width = 0;
  int Height = 0;
  // Top-down rows of TColor pixels (0x00BBGGRR).
  std::vector<std::uint32_t> Pixels;
  // Per-pixel opacity 0..255, top-down; filled for 32-bit images (their fourth byte) and for
  // icon images (the AND mask, or the alpha channel where a 32-bit icon has one).
  std::vector<std::uint8_t> Alpha;
};

struct TDibOptions {
  // Offset of the data within the whole input, for error messages.
  std::size_t Base = 0;
  // Where the pixel rows start, relative to the data; unset: directly after the palette.
  std::optional<std::size_t> BitsOffset;
  // An icon image: the header's height counts the colour rows and the AND mask rows, which
  // follow the colour rows as a 1-bit bottom-up mask (1 = transparent).
  bool IconMask = false;
};

TDibImage DecodeDib(std::span<const std::uint8_t> data, const TDibOptions& options);

}  // namespace tk::detail

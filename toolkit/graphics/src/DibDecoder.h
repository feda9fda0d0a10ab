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

// What a picture may cost is bounded by its input, checked before anything is allocated:
// - no side beyond kMaxPictureSide (32767, the largest window X11 can make) and at most 2^28
//   pixels in all;
// - an uncompressed bitmap must carry all of its pixel rows (its decoder checks that);
// - a compressed picture (RLE bitmaps, PNG icon images) may claim kFreePixels (1 Mi pixels) or
//   kPixelsPerByte (1024) pixels per byte of its compressed data, whichever is more. Runs expand
//   at most 255 pixels per two bytes and deflate about 1032 to 1, so real pictures stay far
//   below; only the RLE escapes that skip rows can go beyond, and a sparse picture larger than
//   1 Mi pixels that skips that much is not worth a gigabyte to anyone.
// A picture beyond these limits throws EInvalidGraphic at `offset` (that of the width).
inline constexpr std::int64_t kMaxPictureSide = 32767;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 28;
inline constexpr std::int64_t kFreePixels = std::int64_t{1} << 20;
inline constexpr std::int64_t kPixelsPerByte = 1024;
void CheckPictureSize(std::int64_t width, std::int64_t height, std::size_t offset);
void CheckCompressedPictureSize(std::int64_t width, std::int64_t height,
                                std::uint64_t compressedBytes, std::size_t offset);

}  // namespace tk::detail

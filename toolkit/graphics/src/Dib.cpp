/*
 * Reads a BMP file or a packed DIB into a TBitmap. ReadBmp checks the 14-byte file header and its
 * pixel offset, then hands the rest to DecodeDib with error offsets shifted by 14. ReadPackedDib
 * decodes the data as given, with the pixels directly after the palette.
 */
#include "tk/graphics/Dib.h"

#include <algorithm>

#include "ByteReader.h"
#include "DibDecoder.h"

namespace tk {

namespace {

constexpr std::size_t kFileHeaderSize = 14;

TBitmap ToBitmap(const detail::TDibImage& image) {
  TBitmap bitmap(image.Width, image.Height);
  for (int y = 0; y < image.Height; ++y) {
    // Decoded pixels are packed Width per row, so row y starts at element y * Width.
    std::copy_n(image.Pixels.data() + std::size_t(y) * std::size_t(image.Width), image.Width,
                bitmap.ScanLine(y));
  }
  return bitmap;
}

}  // namespace

EInvalidGraphic::EInvalidGraphic(std::size_t offset, const std::string& what)
    : Exception("Invalid picture data at offset " + std::to_string(offset) + ": " + what),
      FOffset(offset) {}

TBitmap ReadBmp(std::span<const std::uint8_t> data) {
  const detail::TByteReader in(data);
  in.Need(0, kFileHeaderSize, "a 14-byte BMP file header");
  if (data[0] != 'B' || data[1] != 'M') {
    throw EInvalidGraphic(0, "expected the signature \"BM\"");
  }
  const std::uint32_t bitsOffset = in.U32(10, "the pixel data offset");
  if (bitsOffset < kFileHeaderSize || bitsOffset >= data.size()) {
    throw EInvalidGraphic(10, "expected a pixel data offset from 14 to " +
                                  std::to_string(data.size() - 1) + ", found " +
                                  std::to_string(bitsOffset));
  }
  // Offsets inside the DIB count from its start, so a file pixel offset of 54 becomes 40, just
  // past a 40-byte header with no palette.
  return ToBitmap(detail::DecodeDib(
      data.subspan(kFileHeaderSize),
      {.Base = kFileHeaderSize, .BitsOffset = bitsOffset - kFileHeaderSize, .IconMask = false}));
}

TBitmap ReadPackedDib(std::span<const std::uint8_t> data) {
  return ToBitmap(detail::DecodeDib(data, {}));
}

}  // namespace tk

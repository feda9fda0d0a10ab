/*
 * Picks one image out of an icon file and decodes it into an RGB bitmap plus a separate alpha
 * plane. ReadIcon checks the 6-byte header and every 16-byte directory entry, then chooses the
 * entry that best fits the requested size. An entry is rejected if its data falls outside the file
 * or inside the directory. The chosen bytes go to DecodePng when they start with the PNG signature
 * and to DecodeBmp otherwise, and errors carry offsets counted from the start of the file.
 */
#include "tk/graphics/Icon.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ByteReader.h"
#include "DibDecoder.h"

namespace tk {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Where a PNG's width lies: after the signature, the IHDR chunk's length and type.
constexpr std::size_t kPngWidthAt = 16;

// One directory entry: Offset and Bytes locate the image data in the file, and BitCount breaks
// ties between entries of equal size.
struct TEntry {
  int Size = 0;  // the larger of width and height; 0 in the directory means 256
  int BitCount = 0;
  std::size_t Offset = 0;
  std::size_t Bytes = 0;
};

// Decodes with libpng's simplified API into 8-bit RGBA, then splits that into RGB pixels and one
// alpha byte per pixel. base is the image's file offset and is used only in error positions. Every
// failure path frees the png_image before throwing.
TIconImage DecodePng(std::span<const std::uint8_t> data, std::size_t base) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  auto fail = [&](const std::string& what) {
    const std::string reason = what + (image.message[0] ? std::string(": ") + image.message : "");
    png_image_free(&image);
    throw EInvalidGraphic(base, "expected a valid PNG image (" + reason + ")");
  };
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) fail("bad header");
  // A PNG is compressed: its size pays for its pixels as an RLE bitmap's does.
  try {
    detail::CheckCompressedPictureSize(image.width, image.height, data.size(), base + kPngWidthAt);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) fail("bad data");
  TIconImage out;
  out.Bitmap.SetSize(int(image.width), int(image.height));
  out.Alpha.resize(std::size_t(image.width) * image.height);
  for (int y = 0; y < out.Bitmap.Height(); ++y) {
    std::uint32_t* row = out.Bitmap.ScanLine(y);
    for (int x = 0; x < out.Bitmap.Width(); ++x) {
      const std::size_t i = std::size_t(y) * image.width + std::size_t(x);
      const png_byte* p = rgba.data() + 4 * i;
      row[x] = RGB(p[0], p[1], p[2]);
      out.Alpha[i] = p[3];
    }
  }
  return out;
}

// Copies row by row because the DIB's pixels are packed Width to a row, while each bitmap row is
// reached through ScanLine.
TIconImage DecodeBmp(std::span<const std::uint8_t> data, std::size_t base) {
  detail::TDibImage dib =
      detail::DecodeDib(data, {.Base = base, .BitsOffset = std::nullopt, .IconMask = true});
  TIconImage out;
  out.Bitmap.SetSize(dib.Width, dib.Height);
  for (int y = 0; y < dib.Height; ++y) {
    std::copy_n(dib.Pixels.data() + std::size_t(y) * std::size_t(dib.Width), dib.Width,
                out.Bitmap.ScanLine(y));
  }
  out.Alpha = std::move(dib.Alpha);
  return out;
}

}  // namespace

TIconImage ReadIcon(std::span<const std::uint8_t> data, int size) {
  const detail::TByteReader in(data);
  in.Need(0, kDirectorySize, "a 6-byte icon directory header");
  if (in.U16(0, "the reserved word") != 0) throw EInvalidGraphic(0, "expected a reserved word 0");
  if (in.U16(2, "the resource type") != 1) {
    throw EInvalidGraphic(2, "expected resource type 1 (icon)");
  }
  const std::uint16_t count = in.U16(4, "the image count");
  if (count == 0) throw EInvalidGraphic(4, "expected at least one image");
  in.Need(kDirectorySize, std::size_t(count) * kEntrySize, "the icon directory entries");

  std::vector<TEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kDirectorySize + i * kEntrySize;
    const int w = in.U8(at, "the width") ? in.U8(at, "the width") : 256;
    const int h = in.U8(at + 1, "the height") ? in.U8(at + 1, "the height") : 256;
    // Entry layout: bit count at +6, image size at +8, image offset at +12.
    TEntry e{std::max(w, h), in.U16(at + 6, "the bit count"), in.U32(at + 12, "the image offset"),
             in.U32(at + 8, "the image size")};
    // Offset is checked against the file size before data.size() - e.Offset is computed, so the
    // subtraction cannot wrap.
    if (e.Offset < kDirectorySize + std::size_t(count) * kEntrySize || e.Offset > data.size() ||
        e.Bytes > data.size() - e.Offset || e.Bytes == 0) {
      throw EInvalidGraphic(at + 8, "expected an image of " + std::to_string(e.Bytes) +
                                        " bytes at offset " + std::to_string(e.Offset) +
                                        " inside the " + std::to_string(data.size()) +
                                        "-byte file, after the directory");
    }
    entries.push_back(e);
  }
  // Orders entries for min_element. Entries at least size come first, and the smallest of them
  // wins; if none fits, the largest wins. Equal sizes prefer the higher bit count. With size 32
  // and entries of 16, 48 and 64, the 48 is chosen; with size 100, the 64 is chosen.
  auto better = [size](const TEntry& a, const TEntry& b) {
    const bool aFits = a.Size >= size, bFits = b.Size >= size;
    if (aFits != bFits) return aFits;
    if (a.Size != b.Size) return aFits ? a.Size < b.Size : a.Size > b.Size;
    return a.BitCount > b.BitCount;
  };
  // Entries that tie on both size and bit count resolve to the first one in the directory.
  const TEntry best = *std::min_element(entries.begin(), entries.end(), better);
  const std::span<const std::uint8_t> image = data.subspan(best.Offset, best.Bytes);
  if (image.size() >= sizeof kPngSignature &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), image.begin())) {
    return DecodePng(image, best.Offset);
  }
  return DecodeBmp(image, best.Offset);
}

}  // namespace tk

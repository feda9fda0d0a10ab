/*
 * Decodes a packed DIB (a bitmap header, then an optional palette and the pixel data) into
 * top-down 0x00BBGGRR pixels, plus an opacity plane for icon images. DecodeDib builds a TDecoder,
 * whose constructor parses and validates the header through ReadHeader. Run then reads the
 * palette, works out where the pixels start, checks that the input can pay for the picture before
 * allocating it, and decodes either uncompressed rows or RLE codes. For icons, the offset where
 * the colour data ends is where DecodeMask begins. Error offsets add the reader's Base, so they
 * count from the whole input.
 */
#include "DibDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "ByteReader.h"

namespace tk::detail {

namespace {

// These are values of the compression field at header offset 16; a BITMAPCOREHEADER has no such
// field and stays BI_RGB.
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
std::string Str(std::int64_t v) {
  return std::to_string(v);
}

// One channel described by a colour mask of a 16- or 32-bit pixel. Narrow channels are widened
// to 8 bits by repeating their bits, so full intensity stays full and 0 stays 0.
struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;

  // Channels of 8 bits or more keep their top 8 bits; narrower ones repeat their bits until 8 are
  // filled. A 5-bit value of 16 builds 16, then 16 << 5 | 16 = 528 with 10 bits, and 528 >> 2
  // gives 132, while 31 gives 255. Bits is never 0 because MakeChannel rejects a zero mask.
  std::uint8_t Scale(std::uint32_t pixel) const {
    const std::uint32_t v = (pixel & Mask) >> Shift;
    if (Bits >= 8) return std::uint8_t(v >> (Bits - 8));
    std::uint32_t out = 0;
    int filled = 0;
    for (; filled < 8; filled += Bits) out = (out << Bits) | v;
    return std::uint8_t(out >> (filled - 8));
  }
};

// The shifted mask must be one run of ones, which holds exactly when adding 1 clears all of its
// bits. 0x03E0 gives shift 5 and bits 0x1F, a 5-bit channel. 0x0500 gives 5 & 6 = 4 and is
// refused. An all-ones mask wraps to 0 and passes as 32 bits.
TChannel MakeChannel(std::uint32_t mask, const TByteReader& in, std::size_t offset) {
  if (mask == 0) throw EInvalidGraphic(in.Base() + offset, "expected a non-zero colour mask");
  const int shift = std::countr_zero(mask);
  const std::uint32_t bits = mask >> shift;
  if ((bits & (bits + 1)) != 0) {
    throw EInvalidGraphic(in.Base() + offset, "expected a colour mask of adjacent bits");
  }
  return {mask, shift, std::popcount(bits)};
}

struct THeader {
  std::size_t HeaderSize = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // rows of the colour image, always positive
  bool TopDown = false;
  int BitCount = 0;
  std::uint32_t Compression = BI_RGB;
  std::uint32_t SizeImage = 0;
  std::uint32_t ColorsUsed = 0;
  // Palette entries are B, G, R plus a reserved byte, or only B, G, R after a BITMAPCOREHEADER.
  std::size_t PaletteEntrySize = 4;
  std::size_t MaskOffset = 0;  // where BI_BITFIELDS masks are read
  std::size_t PaletteOffset = 0;
};

// Only the first 40 bytes of a larger header are read, but all of its bytes must be present. The
// function then rejects plane counts other than 1, unsupported bit counts, compressions that do
// not fit the bit count, non-positive widths and zero heights. It checks the picture size before
// anything is allocated.
THeader ReadHeader(const TByteReader& in, bool iconMask) {
  THeader h;
  h.HeaderSize = in.U32(0, "the bitmap header size");
  std::int64_t rawHeight = 0;
  int planes = 0;
  if (h.HeaderSize == 12) {
    // BITMAPCOREHEADER: 16-bit unsigned sizes and three-byte palette entries.
    in.Need(0, 12, "a BITMAPCOREHEADER");
    h.Width = in.U16(4, "the width");
    rawHeight = in.U16(6, "the height");
    planes = in.U16(8, "the plane count");
    h.BitCount = in.U16(10, "the bit count");
    h.PaletteEntrySize = 3;
  } else if (h.HeaderSize >= 40 && h.HeaderSize <= 4096) {
    in.Need(0, h.HeaderSize, "a BITMAPINFOHEADER");
    h.Width = in.I32(4, "the width");
    rawHeight = in.I32(8, "the height");
    planes = in.U16(12, "the plane count");
    h.BitCount = in.U16(14, "the bit count");
    h.Compression = in.U32(16, "the compression");
    h.SizeImage = in.U32(20, "the image size");
    h.ColorsUsed = in.U32(32, "the colour count");
  } else {
    throw EInvalidGraphic(
        in.Base(), "expected a header size of 12, or 40 to 4096, found " + Str(h.HeaderSize));
  }
  const std::size_t core = h.HeaderSize == 12 ? 1 : 0;
  const std::size_t widthAt = 4, heightAt = core ? 6 : 8, planesAt = core ? 8 : 12,
                    bitsAt = core ? 10 : 14;
  if (planes != 1) {
    throw EInvalidGraphic(in.Base() + planesAt, "expected 1 plane, found " + Str(planes));
  }
  switch (h.BitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      throw EInvalidGraphic(
          in.Base() + bitsAt,
          "expected 1, 4, 8, 16, 24 or 32 bits per pixel, found " + Str(h.BitCount));
  }
  const bool compressionFits =
      h.Compression == BI_RGB || (h.Compression == BI_RLE8 && h.BitCount == 8) ||
      (h.Compression == BI_RLE4 && h.BitCount == 4) ||
      (h.Compression == BI_BITFIELDS && (h.BitCount == 16 || h.BitCount == 32));
  if (!compressionFits) {
    throw EInvalidGraphic(in.Base() + 16, "expected a compression that fits " + Str(h.BitCount) +
                                              " bits per pixel (uncompressed, RLE8 for 8, RLE4 "
                                              "for 4, bit fields for 16 and 32), found " +
                                              Str(h.Compression));
  }
  if (h.Width <= 0) {
    throw EInvalidGraphic(in.Base() + widthAt, "expected a positive width, found " + Str(h.Width));
  }
  if (rawHeight == 0) throw EInvalidGraphic(in.Base() + heightAt, "expected a non-zero height");
  // A negative height marks top-down rows, so -480 becomes 480 rows with TopDown set.
  h.TopDown = rawHeight < 0;
  h.Height = h.TopDown ? -rawHeight : rawHeight;
  if (h.TopDown && (h.Compression == BI_RLE8 || h.Compression == BI_RLE4)) {
    throw EInvalidGraphic(in.Base() + heightAt, "expected a bottom-up (positive) height for RLE");
  }
  if (iconMask) {
    if (h.TopDown) {
      throw EInvalidGraphic(in.Base() + heightAt, "expected a bottom-up (positive) icon height");
    }
    // An icon's height counts its colour rows and its mask rows, so 64 means 32 colour rows; a
    // height of 1 halves to 0 and is refused.
    h.Height /= 2;
    if (h.Height == 0) {
      throw EInvalidGraphic(in.Base() + heightAt, "expected an icon height of at least 2 rows");
    }
  }
  CheckPictureSize(h.Width, h.Height, in.Base() + widthAt);
  // A palette image may declare at most 2^BitCount colours, for example 16 for 4 bits; a count of
  // 0 is resolved in ReadPalette.
  if (h.BitCount <= 8 && h.ColorsUsed > (1u << h.BitCount)) {
    throw EInvalidGraphic(in.Base() + 32, "expected at most " + Str(1 << h.BitCount) +
                                              " palette colours, found " + Str(h.ColorsUsed));
  }
  // Bit-field masks sit inside headers of 52 bytes or more, and after a 40-byte header.
  h.MaskOffset = 40;
  h.PaletteOffset = h.HeaderSize;
  // With a 40-byte header, the three 4-byte masks sit between the header and the palette.
  if (h.Compression == BI_BITFIELDS && h.HeaderSize == 40) h.PaletteOffset += 12;
  return h;
}

class TDecoder {
 public:
  // Members are initialised in declaration order, so FIn exists before ReadHeader uses it; this
  // depends on FIn being declared above FHeader.
  TDecoder(std::span<const std::uint8_t> data, const TDibOptions& options)
      : FIn(data, options.Base), FOptions(options), FHeader(ReadHeader(FIn, options.IconMask)) {}

  TDibImage Run() {
    ReadPalette();
    // Without an explicit offset, the pixels follow the palette directly; an explicit offset may
    // leave a gap but may not overlap the header or palette.
    const std::size_t bits = FOptions.BitsOffset.value_or(FPaletteEnd);
    if (FOptions.BitsOffset && *FOptions.BitsOffset < FPaletteEnd) {
      throw EInvalidGraphic(FIn.Base() + *FOptions.BitsOffset,
                            "expected the pixel data after the header and palette, which end at "
                            "offset " +
                                Str(FIn.Base() + FPaletteEnd));
    }
    // The pixels are paid for by the input before they are allocated.
    const bool rle = FHeader.Compression == BI_RLE8 || FHeader.Compression == BI_RLE4;
    if (rle) {
      // RLE data can be far smaller than the picture, so the pixel count is bounded by the
      // compressed byte count. With SizeImage 0, that count runs from bits to the end of the
      // input.
      CheckCompressedPictureSize(FHeader.Width, FHeader.Height, RleEnd(bits) - bits,
                                 FIn.Base() + 4);
    } else {
      FIn.Need(bits, Stride(FHeader.Width, FHeader.BitCount) * std::size_t(FHeader.Height),
               "the pixel rows");
    }
    FImage.Width = int(FHeader.Width);
    FImage.Height = int(FHeader.Height);
    // Pixels that RLE never writes (skipped by end-of-line, delta or an early end-of-bitmap) keep
    // palette colour 0, or 0 without a palette.
    FImage.Pixels.assign(std::size_t(FHeader.Width * FHeader.Height),
                         FPalette.empty() ? 0 : FPalette[0]);
    const std::size_t end = rle ? DecodeRle(bits) : DecodeRows(bits);
    if (FOptions.IconMask) DecodeMask(end);
    // The image is moved out, so Run is meant to be called once per decoder.
    return std::move(FImage);
  }

 private:
  // Without ColorsUsed, a palette image has all 2^BitCount entries: 256 for 8 bits, or 1024 bytes.
  // The byte count is taken in 64 bits and clamped for Need, so a huge ColorsUsed fails as missing
  // data instead of wrapping.
  void ReadPalette() {
    const std::uint64_t count =
        FHeader.BitCount <= 8 ? (FHeader.ColorsUsed ? FHeader.ColorsUsed : 1u << FHeader.BitCount)
                              : FHeader.ColorsUsed;
    const std::uint64_t bytes = count * FHeader.PaletteEntrySize;
    FIn.Need(FHeader.PaletteOffset, std::size_t(std::min<std::uint64_t>(bytes, SIZE_MAX)),
             "the palette");
    FPaletteEnd = FHeader.PaletteOffset + std::size_t(bytes);
    // Palettes of 16- to 32-bit images only hint at colours for palette displays; skip them.
    if (FHeader.BitCount > 8) return;
    FPalette.resize(std::size_t(count));
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = FHeader.PaletteOffset + i * FHeader.PaletteEntrySize;
      const std::uint8_t b = FIn.U8(at, "a palette entry");
      const std::uint8_t g = FIn.U8(at + 1, "a palette entry");
      const std::uint8_t r = FIn.U8(at + 2, "a palette entry");
      // Red goes to the low byte, giving 0x00BBGGRR from the stored B, G, R order.
      FPalette[i] = std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
    }
  }

  std::uint32_t PaletteColor(std::uint32_t index, std::size_t offset) const {
    // An index past the declared palette throws, with the offset of the byte that holds the index.
    if (index >= FPalette.size()) {
      throw EInvalidGraphic(FIn.Base() + offset, "expected a palette index below " +
                                                     Str(std::int64_t(FPalette.size())) +
                                                     ", found " + Str(index));
    }
    return FPalette[index];
  }

  std::uint32_t* Row(std::int64_t fileRow) {
    // Bottom-up files store the lowest row first: with Height 4, file row 0 is image row 3.
    const std::int64_t y = FHeader.TopDown ? fileRow : FHeader.Height - 1 - fileRow;
    return FImage.Pixels.data() + std::size_t(y * FHeader.Width);
  }

  static std::size_t Stride(std::int64_t width, int bitCount) {
    // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes.
    return std::size_t((width * bitCount + 31) / 32 * 4);
  }

  // Uncompressed rows; returns the offset after them.
  std::size_t DecodeRows(std::size_t bits) {
    const std::size_t stride = Stride(FHeader.Width, FHeader.BitCount);
    const std::size_t size = stride * std::size_t(FHeader.Height);
    FIn.Need(bits, size, "the pixel rows");
    TChannel red, green, blue;
    if (FHeader.BitCount == 16 || FHeader.BitCount == 32) {
      // 16-bit pixels default to 5-5-5 masks and 32-bit pixels to 8-8-8; BI_BITFIELDS replaces the
      // defaults with the masks stored at MaskOffset.
      std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
      if (FHeader.BitCount == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
      if (FHeader.Compression == BI_BITFIELDS) {
        for (int i = 0; i < 3; ++i) {
          masks[i] = FIn.U32(FHeader.MaskOffset + 4 * std::size_t(i), "a colour mask");
        }
      }
      red = MakeChannel(masks[0], FIn, FHeader.MaskOffset);
      green = MakeChannel(masks[1], FIn, FHeader.MaskOffset + 4);
      blue = MakeChannel(masks[2], FIn, FHeader.MaskOffset + 8);
    }
    const bool icon32 = FOptions.IconMask && FHeader.BitCount == 32;
    // Only 32-bit icon images keep their fourth byte as opacity. The plane is laid out like
    // Pixels, so a pixel's alpha sits at the same index.
    if (icon32) FImage.Alpha.assign(FImage.Pixels.size(), 0);
    for (std::int64_t r = 0; r < FHeader.Height; ++r) {
      const std::size_t rowAt = bits + std::size_t(r) * stride;
      const std::uint8_t* src = FIn.Slice(rowAt, stride, "a pixel row").data();
      std::uint32_t* out = Row(r);
      std::uint8_t* alpha = icon32 ? FImage.Alpha.data() + (out - FImage.Pixels.data()) : nullptr;
      for (std::int64_t x = 0; x < FHeader.Width; ++x) {
        switch (FHeader.BitCount) {
          case 1:
          case 4:
          case 8: {
            // Indexed pixels fill each byte from the high bits down. At 4 bits, x = 3 is bit 12:
            // byte 1, shift 0, the low nibble.
            const std::int64_t bit = x * FHeader.BitCount;
            const std::uint8_t byte = src[bit / 8];
            const int shift = 8 - FHeader.BitCount - int(bit % 8);
            const std::uint32_t index = (byte >> shift) & ((1u << FHeader.BitCount) - 1);
            out[x] = PaletteColor(index, rowAt + std::size_t(bit / 8));
            break;
          }
          case 16:
          case 32: {
            const std::uint8_t* p = src + x * (FHeader.BitCount / 8);
            const std::uint32_t v = FHeader.BitCount == 16
                                        ? std::uint32_t(p[0] | (p[1] << 8))
                                        : std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                              (std::uint32_t(p[2]) << 16) |
                                              (std::uint32_t(p[3]) << 24);
            out[x] = red.Scale(v) | (std::uint32_t(green.Scale(v)) << 8) |
                     (std::uint32_t(blue.Scale(v)) << 16);
            if (alpha) alpha[x] = p[3];
            break;
          }
          case 24: {
            const std::uint8_t* p = src + x * 3;
            out[x] = std::uint32_t(p[2]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[0]) << 16);
            break;
          }
        }
      }
    }
    return bits + size;
  }

  // RLE8/RLE4 as documented for BI_RLE8/BI_RLE4: pairs of (count, value) for runs, and escapes
  // after a zero count (0 end of line, 1 end of bitmap, 2 delta, 3..255 absolute run padded to
  // a 16-bit boundary). Returns the offset after the end-of-bitmap marker.
  // Where the compressed data ends: after the size the header announces, else with the input.
  std::size_t RleEnd(std::size_t bits) const {
    // With no announced size, the data runs to the end of the input; max keeps the length from
    // going below zero when bits lies past the end.
    if (FHeader.SizeImage == 0) return std::max(bits, FIn.Size());
    FIn.Need(bits, FHeader.SizeImage, "the compressed pixel data that the header announces");
    return bits + FHeader.SizeImage;
  }

  std::size_t DecodeRle(std::size_t bits) {
    std::span<const std::uint8_t> all = FIn.Slice(0, FIn.Size(), "the bitmap");
    // The reader ends where the compressed data ends, so codes past the announced size throw as
    // missing data. It keeps Base, so error offsets still count from the whole input.
    const TByteReader in(all.first(std::min(RleEnd(bits), FIn.Size())), FIn.Base());
    const bool rle4 = FHeader.Compression == BI_RLE4;
    const std::int64_t width = FHeader.Width, height = FHeader.Height;
    std::int64_t x = 0, row = 0;
    std::size_t pos = bits;
    // Writes count pixels into the current file row from column x. A run past the last row or past
    // the row's width throws instead of writing.
    auto put = [&](std::int64_t count, auto indexOf, std::size_t at) {
      if (row >= height) {
        throw EInvalidGraphic(in.Base() + at,
                              "expected the end-of-bitmap marker after the last "
                              "row, found more pixels");
      }
      if (count > width - x) {
        throw EInvalidGraphic(in.Base() + at, "expected a run within the row: " + Str(count) +
                                                  " pixels from column " + Str(x) +
                                                  " pass the width " + Str(width));
      }
      std::uint32_t* out = Row(row);
      for (std::int64_t i = 0; i < count; ++i) out[x + i] = indexOf(i);
      x += count;
    };
    for (;;) {
      const std::size_t at = pos;
      const std::uint8_t count = in.U8(pos, "an RLE code before the end-of-bitmap marker");
      const std::uint8_t value = in.U8(pos + 1, "an RLE code before the end-of-bitmap marker");
      pos += 2;
      if (count > 0) {
        // An encoded run repeats its value. In RLE4 the two nibbles alternate, so count 5 with
        // 0x12 writes indices 1, 2, 1, 2, 1.
        const std::uint32_t hi = rle4 ? value >> 4 : value;
        const std::uint32_t lo = rle4 ? value & 0xF : value;
        const std::uint32_t first = PaletteColor(hi, at + 1);
        const std::uint32_t second = PaletteColor(lo, at + 1);
        put(
            count, [&](std::int64_t i) { return i % 2 == 0 ? first : second; }, at);
        continue;
      }
      if (value == 0) {
        x = 0;
        ++row;
      } else if (value == 1) {
        return pos;
      } else if (value == 2) {
        const std::uint8_t dx = in.U8(pos, "the delta's column offset");
        const std::uint8_t dy = in.U8(pos + 1, "the delta's row offset");
        pos += 2;
        x += dx;
        row += dy;
        // Landing exactly on the width or the height is allowed; any later pixel there makes put
        // throw.
        if (x > width || row > height) {
          throw EInvalidGraphic(in.Base() + at, "expected a delta that stays inside the " +
                                                    Str(width) + " x " + Str(height) + " image");
        }
      } else {
        // RLE8 takes value bytes and RLE4 takes (value + 1) / 2, padded to an even count. RLE4
        // with 5 pixels reads 3 bytes plus 1 byte of padding.
        const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
        const std::span<const std::uint8_t> run =
            in.Slice(pos, bytes + (bytes & 1), "an absolute run and its padding");
        put(
            value,
            [&](std::int64_t i) {
              const std::size_t byteAt = std::size_t(rle4 ? i / 2 : i);
              const std::uint8_t b = run[byteAt];
              const std::uint32_t index = rle4 ? (i % 2 == 0 ? b >> 4 : b & 0xF) : b;
              return PaletteColor(index, pos + byteAt);
            },
            at);
        // pos advances only after put, because the lambda computes its error offsets from pos as
        // the start of the run.
        pos += bytes + (bytes & 1);
      }
    }
  }

  // The AND mask of an icon image: 1 bits are transparent. A 32-bit image with any non-zero
  // alpha keeps its alpha channel, and may then leave the mask out.
  void DecodeMask(std::size_t maskAt) {
    // Alpha is filled only for 32-bit icons. Any non-zero alpha leaves the mask unread. An
    // all-zero alpha falls through, so the mask decides and every pixel starts opaque.
    const bool hasAlpha =
        !FImage.Alpha.empty() && std::any_of(FImage.Alpha.begin(), FImage.Alpha.end(),
                                             [](std::uint8_t a) { return a != 0; });
    if (hasAlpha) return;
    // Mask rows hold 1 bit per pixel padded to 4 bytes: a width of 20 takes 4 bytes per row. The
    // whole mask is checked before it is read.
    const std::size_t stride = Stride(FHeader.Width, 1);
    FIn.Need(maskAt, stride * std::size_t(FHeader.Height), "the icon's AND mask");
    FImage.Alpha.assign(FImage.Pixels.size(), 255);
    for (std::int64_t r = 0; r < FHeader.Height; ++r) {
      const std::uint8_t* src =
          FIn.Slice(maskAt + std::size_t(r) * stride, stride, "a mask row").data();
      // Icon heights are positive, so the mask is always bottom-up. Bits run from the high bit, so
      // x = 9 reads byte 1 at shift 6.
      const std::int64_t y = FHeader.Height - 1 - r;
      for (std::int64_t x = 0; x < FHeader.Width; ++x) {
        if ((src[x / 8] >> (7 - x % 8)) & 1) FImage.Alpha[std::size_t(y * FHeader.Width + x)] = 0;
      }
    }
  }

  TByteReader FIn;
  TDibOptions FOptions;
  THeader FHeader;
  std::vector<std::uint32_t> FPalette;
  std::size_t FPaletteEnd = 0;
  TDibImage FImage;
};

}  // namespace

void CheckPictureSize(std::int64_t width, std::int64_t height, std::size_t offset) {
  // Width and height come from 16- or 32-bit fields, so their product fits in 64 bits. The total
  // is checked first, so 40000 x 1 fails only the side test.
  if (width * height > kMaxPicturePixels) {
    throw EInvalidGraphic(
        offset, "expected at most 2^28 pixels, found " + Str(width) + " x " + Str(height));
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    throw EInvalidGraphic(offset, "expected sides of at most " + Str(kMaxPictureSide) +
                                      " pixels, found " + Str(width) + " x " + Str(height));
  }
}

void CheckCompressedPictureSize(std::int64_t width, std::int64_t height,
                                std::uint64_t compressedBytes, std::size_t offset) {
  CheckPictureSize(width, height, offset);
  // Clamping the byte count to 2^28 before multiplying keeps the product within 64 bits. 100 bytes
  // allow max(2^20, 102400) = 1048576 pixels, and 2000 bytes allow 2048000.
  const std::uint64_t allowed = std::max<std::uint64_t>(
      kFreePixels, std::min<std::uint64_t>(compressedBytes, kMaxPicturePixels) * kPixelsPerByte);
  if (std::uint64_t(width * height) > allowed) {
    throw EInvalidGraphic(offset, "expected at most " + std::to_string(allowed) + " pixels for " +
                                      std::to_string(compressedBytes) +
                                      " bytes of compressed data, found " + Str(width) + " x " +
                                      Str(height));
  }
}

TDibImage DecodeDib(std::span<const std::uint8_t> data, const TDibOptions& options) {
  return TDecoder(data, options).Run();
}

}  // namespace tk::detail

// The .ico reader: which entry fits a requested size, transparency from the AND mask, from a
// 32-bit alpha channel and from PNG entries, and malformed files.

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>

#include "DibWriter.h"
#include "tk/graphics/Icon.h"

namespace {

using namespace tk;
using tk::test::Bytes;
using tk::test::DibLayout;

// A square BMP entry of `size` pixels: colour (x, y) -> RGB(x, y, depth), pixel (0, 0)
// transparent in the mask, and for 32 bits an alpha of 10 * x (unless `alpha` is off).
Bytes BmpEntry(int size, int bitCount, bool alpha = true) {
  DibLayout s;
  s.Width = s.Height = size;
  s.BitCount = bitCount;
  s.Rows.assign(std::size_t(size), std::vector<std::uint32_t>(std::size_t(size)));
  s.AndMask.assign(std::size_t(size), std::vector<int>(std::size_t(size), 0));
  s.AndMask[0][0] = 1;
  if (bitCount == 4) {
    for (int i = 0; i < 16; ++i) s.Palette.push_back(RGB(std::uint8_t(i * 16), 0, 4));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) s.Rows[std::size_t(y)][std::size_t(x)] = std::uint32_t(x % 16);
  } else {
    s.Alpha.assign(std::size_t(size), std::vector<std::uint8_t>(std::size_t(size)));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        s.Rows[std::size_t(y)][std::size_t(x)] =
            RGB(std::uint8_t(x), std::uint8_t(y), std::uint8_t(bitCount));
        s.Alpha[std::size_t(y)][std::size_t(x)] = alpha ? std::uint8_t(10 * x) : 0;
      }
  }
  return tk::test::PackedDib(s);
}

// A square RGBA PNG: colour RGB(x, y, 99), alpha 255 - x.
Bytes PngEntry(int size) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      rgba.insert(rgba.end(), {std::uint8_t(x), std::uint8_t(y), 99, std::uint8_t(255 - x)});
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = png_uint_32(size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba.data(), 0, nullptr);
  Bytes out(bytes);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &bytes, 0, rgba.data(), 0, nullptr));
  out.resize(bytes);
  return out;
}

// The CRC of PNG chunks (ISO 3309), bit by bit: enough for the few bytes a test patches.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t ByteSwap(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

struct Entry {
  int Size;
  int BitCount;
  Bytes Data;
};

Bytes IconFile(const std::vector<Entry>& entries) {
  Bytes b;
  tk::test::PutU16(b, 0);
  tk::test::PutU16(b, 1);
  tk::test::PutU16(b, std::uint32_t(entries.size()));
  std::uint32_t offset = std::uint32_t(6 + 16 * entries.size());
  for (const Entry& e : entries) {
    b.push_back(std::uint8_t(e.Size % 256));
    b.push_back(std::uint8_t(e.Size % 256));
    b.push_back(0);
    b.push_back(0);
    tk::test::PutU16(b, 1);
    tk::test::PutU16(b, std::uint32_t(e.BitCount));
    tk::test::PutU32(b, std::uint32_t(e.Data.size()));
    tk::test::PutU32(b, offset);
    offset += std::uint32_t(e.Data.size());
  }
  for (const Entry& e : entries) b.insert(b.end(), e.Data.begin(), e.Data.end());
  return b;
}

const Bytes& SampleIcon() {
  static const Bytes icon = IconFile({{16, 4, BmpEntry(16, 4)},
                                      {32, 4, BmpEntry(32, 4)},
                                      {32, 32, BmpEntry(32, 32)},
                                      {48, 32, PngEntry(48)},
                                      {256, 32, PngEntry(256)}});
  return icon;
}

// Guards against picking the first, the largest or a shallower entry instead of the best fit.
TEST(Icon, PicksTheEntryThatFitsBest) {
  struct Case {
    int Requested;
    int Width;
    TColor TopRight;  // tells the depth and kind apart
  };
  const std::vector<Case> cases{
      {16, 16, RGB(240, 0, 4)},    // exact, 4 bits: palette entry 15
      {1, 16, RGB(240, 0, 4)},     // smallest at least as large
      {20, 32, RGB(31, 0, 32)},    // 32 pixels: the 32-bit entry beats the 4-bit one
      {32, 32, RGB(31, 0, 32)},    //
      {40, 48, RGB(47, 0, 99)},    // a PNG entry
      {300, 256, RGB(255, 0, 99)}  // none large enough: the largest (0 in the directory is 256)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Requested);
    const TIconImage icon = ReadIcon(SampleIcon(), c.Requested);
    ASSERT_EQ(icon.Bitmap.Width(), c.Width);
    EXPECT_EQ(icon.Bitmap.Height(), c.Width);
    EXPECT_EQ(icon.Bitmap.ScanLine(0)[c.Width - 1], c.TopRight);
  }
}

// Transparency: the AND mask for indexed entries and for 32-bit entries without alpha, the
// alpha channel where a 32-bit entry has one, the PNG's own alpha.
TEST(Icon, Transparency) {
  const TIconImage masked = ReadIcon(SampleIcon(), 16);
  ASSERT_EQ(masked.Alpha.size(), 256u);
  EXPECT_EQ(masked.Alpha[0], 0);  // (0, 0) set in the mask
  EXPECT_EQ(masked.Alpha[1], 255);
  EXPECT_EQ(masked.Alpha[16], 255);

  const TIconImage alpha = ReadIcon(SampleIcon(), 32);
  EXPECT_EQ(alpha.Alpha[0], 0);
  EXPECT_EQ(alpha.Alpha[5], 50);
  EXPECT_EQ(alpha.Alpha[32 + 7], 70);  // the mask does not override the alpha channel

  const TIconImage noAlpha = ReadIcon(IconFile({{8, 32, BmpEntry(8, 32, false)}}), 8);
  EXPECT_EQ(noAlpha.Alpha[0], 0);
  EXPECT_EQ(noAlpha.Alpha[5], 255);

  const TIconImage png = ReadIcon(SampleIcon(), 48);
  EXPECT_EQ(png.Alpha[0], 255);
  EXPECT_EQ(png.Alpha[48 + 10], 245);
  EXPECT_EQ(png.Bitmap.ScanLine(3)[10], RGB(10, 3, 99));
}

// Guards against reading outside the file or accepting a directory that lies.
TEST(Icon, MalformedFilesAreRejectedWithOffset) {
  const Bytes good = IconFile({{16, 4, BmpEntry(16, 4)}});
  auto with16 = [](Bytes b, std::size_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
    return b;
  };
  auto with32 = [](Bytes b, std::size_t at, std::uint32_t v) {
    tk::test::SetU32(b, at, v);
    return b;
  };
  Bytes badPng = IconFile({{16, 32, PngEntry(16)}});
  badPng.resize(badPng.size() - 40);
  tk::test::SetU32(badPng, 6 + 8, std::uint32_t(badPng.size() - 22));
  Bytes shortMask = good;
  shortMask.resize(good.size() - 10);
  tk::test::SetU32(shortMask, 6 + 8, std::uint32_t(shortMask.size() - 22));
  const std::size_t maskAt = 22 + 40 + 64 + 16 * 8;
  // A PNG entry whose header claims 16384 x 16384 pixels for its few hundred bytes.
  Bytes pngBomb = PngEntry(16);
  tk::test::SetU32(pngBomb, 16, 0x00400000);  // big-endian 16384
  tk::test::SetU32(pngBomb, 20, 0x00400000);
  tk::test::SetU32(pngBomb, 29, ByteSwap(Crc32(pngBomb.data() + 12, 17)));
  // A BMP entry doing the same with RLE4.
  Bytes rleBomb = BmpEntry(16, 4);
  tk::test::SetU32(rleBomb, 4, 16384);
  tk::test::SetU32(rleBomb, 8, 2 * 16384);
  tk::test::SetU32(rleBomb, 16, 2);
  tk::test::SetU32(rleBomb, 20, 0);

  struct Case {
    const char* Name;
    Bytes Data;
    std::size_t Offset;
    const char* Expected;
  };
  const std::vector<Case> cases{
      {"too short", Bytes{0, 0, 1}, 0, "icon directory header"},
      {"reserved word", with16(good, 0, 1), 0, "reserved word 0"},
      {"a cursor", with16(good, 2, 2), 2, "type 1"},
      {"no images", with16(good, 4, 0), 4, "at least one image"},
      {"directory past the end", with16(good, 4, 200), 6, "directory entries"},
      {"image past the end", with32(good, 6 + 8, 100000), 14, "inside the"},
      {"image offset past the end", with32(good, 6 + 12, 100000), 14, "inside the"},
      {"image inside the directory", with32(good, 6 + 12, 6), 14, "after the directory"},
      {"empty image", with32(good, 6 + 8, 0), 14, "expected an image of 0 bytes"},
      {"broken PNG", badPng, 22, "valid PNG"},
      {"AND mask cut short", shortMask, maskAt, "AND mask"},
      {"odd BMP header", with32(good, 22 + 4, 0), 26, "positive width"},
      {"PNG claiming more pixels than its data pays for", IconFile({{16, 32, pngBomb}}), 22 + 16,
       "compressed data"},
      {"RLE4 image claiming more pixels than its data pays for", IconFile({{16, 4, rleBomb}}),
       22 + 4, "compressed data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      ReadIcon(c.Data, 16);
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Offset(), c.Offset) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace

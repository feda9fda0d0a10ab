// The DIB reader: every depth and row order in both the file and the packed form, RLE streams,
// and malformed input, each rejected with the offset where the data went wrong.

#include <gtest/gtest.h>

#include <string>

#include "DibWriter.h"
#include "tk/graphics/Dib.h"

namespace {

using namespace tk;
using tk::test::Bytes;
using tk::test::DibLayout;

// 9 x 3: odd width, so rows need padding, and more than 8 pixels, so 1-bit rows span bytes.
constexpr int kW = 9;
constexpr int kH = 3;

std::uint32_t Expand5(std::uint32_t v) {
  return (v << 3) | (v >> 2);
}

// The picture for a depth: palette indices cycling through the palette, or direct colours
// that differ per pixel. `expected` receives the colours a reader must produce.
DibLayout Picture(int bitCount, bool topDown, std::vector<std::vector<TColor>>& expected) {
  DibLayout s;
  s.Width = kW;
  s.Height = kH;
  s.BitCount = bitCount;
  s.TopDown = topDown;
  const int colours = bitCount <= 8 ? (bitCount == 1 ? 2 : bitCount == 4 ? 16 : 40) : 0;
  for (int i = 0; i < colours; ++i)
    s.Palette.push_back(
        RGB(std::uint8_t(i * 6), std::uint8_t(255 - i * 5), std::uint8_t(i * 3 + 1)));
  if (bitCount == 8) s.ColorsUsed = std::uint32_t(colours);
  expected.assign(kH, std::vector<TColor>(kW));
  s.Rows.assign(kH, std::vector<std::uint32_t>(kW));
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      std::uint32_t v = 0;
      TColor c = 0;
      if (bitCount <= 8) {
        v = std::uint32_t(x * 3 + y * 7) % std::uint32_t(colours);
        c = s.Palette[v];
      } else if (bitCount == 16) {
        const std::uint32_t r = std::uint32_t(x * 3) & 31, g = std::uint32_t(y * 9 + 1) & 31,
                            b = std::uint32_t(x + y) & 31;
        v = r | (g << 5) | (b << 10);
        c = RGB(std::uint8_t(Expand5(r)), std::uint8_t(Expand5(g)), std::uint8_t(Expand5(b)));
      } else {
        c = v = RGB(std::uint8_t(x * 28), std::uint8_t(y * 80 + 3), std::uint8_t(200 - x * y));
      }
      s.Rows[std::size_t(y)][std::size_t(x)] = v;
      expected[std::size_t(y)][std::size_t(x)] = c;
    }
  }
  return s;
}

std::string Mismatches(const TBitmap& bitmap, const std::vector<std::vector<TColor>>& expected) {
  std::string out;
  if (bitmap.Width() != int(expected[0].size()) || bitmap.Height() != int(expected.size()))
    return "size " + std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.ScanLine(y)[x] != expected[std::size_t(y)][std::size_t(x)])
        out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return out;
}

struct DepthCase {
  int BitCount;
  bool TopDown;
};

class DibDepths : public ::testing::TestWithParam<DepthCase> {};

// Guards against wrong bit order, row padding, row order or channel order at any depth, in
// either container.
TEST_P(DibDepths, FileAndPackedFormGiveThePicture) {
  std::vector<std::vector<TColor>> expected;
  const DibLayout layout = Picture(GetParam().BitCount, GetParam().TopDown, expected);
  const Bytes file = tk::test::BmpFile(layout);
  const Bytes packed = tk::test::PackedDib(layout);
  EXPECT_EQ(Mismatches(ReadBmp(file), expected), "");
  EXPECT_EQ(Mismatches(ReadPackedDib(packed), expected), "");
}

INSTANTIATE_TEST_SUITE_P(AllDepths, DibDepths,
                         ::testing::Values(DepthCase{1, false}, DepthCase{4, false},
                                           DepthCase{8, false}, DepthCase{16, false},
                                           DepthCase{24, false}, DepthCase{32, false},
                                           DepthCase{1, true}, DepthCase{4, true},
                                           DepthCase{8, true}, DepthCase{24, true},
                                           DepthCase{32, true}),
                         [](const auto& param) {
                           return std::to_string(param.param.BitCount) + "bpp" +
                                  (param.param.TopDown ? "TopDown" : "BottomUp");
                         });

// The file header's bits offset is honoured even when a gap follows the palette.
TEST(Dib, FileBitsOffsetMayLeaveAGap) {
  std::vector<std::vector<TColor>> expected;
  const DibLayout layout = Picture(24, false, expected);
  Bytes file = tk::test::BmpFile(layout);
  file.insert(file.begin() + 54, {0xEE, 0xEE, 0xEE, 0xEE});
  tk::test::SetU32(file, 10, 58);
  EXPECT_EQ(Mismatches(ReadBmp(file), expected), "");
}

const std::vector<TColor> kPalette{clBlack, clRed, clLime, clBlue, clYellow, clAqua};

DibLayout Rle(int bitCount, int width, int height, Bytes stream) {
  DibLayout s;
  s.Width = width;
  s.Height = height;
  s.BitCount = bitCount;
  s.Compression = bitCount == 8 ? 1 : 2;
  s.Palette = kPalette;
  s.ColorsUsed = std::uint32_t(kPalette.size());
  s.RawBits = std::move(stream);
  s.UseRawBits = true;
  return s;
}

struct RleCase {
  const char* Name;
  DibLayout Layout;
  std::vector<std::vector<TColor>> Expected;  // top-down
};

// Guards against mistakes in runs, absolute runs with their padding, end of line, delta and
// the nibble order of RLE4; skipped pixels take palette entry 0.
TEST(Dib, RleStreams) {
  const std::vector<RleCase> cases{
      {"rle8 runs, absolute run with padding, end of line",
       Rle(8, 4, 2, {3, 1, 1, 2, 0, 0, /* top row */ 0, 3, 0, 1, 2, 0, 1, 3, 0, 1}),
       {{clBlack, clRed, clLime, clBlue}, {clRed, clRed, clRed, clLime}}},
      {"rle8 delta skips pixels",
       Rle(8, 4, 2, {0, 2, 2, 1, 2, 3, 0, 1}),
       {{clBlack, clBlack, clBlue, clBlue}, {clBlack, clBlack, clBlack, clBlack}}},
      {"rle4 alternating run then absolute run",
       Rle(4, 8, 1, {5, 0x12, 0, 3, 0x34, 0x50, 0, 1}),
       {{clRed, clLime, clRed, clLime, clRed, clBlue, clYellow, clAqua}}},
      {"rle4 absolute run of 5 pads to a word",
       Rle(4, 6, 1, {0, 5, 0x12, 0x34, 0x50, 0, 1, 0x40, 0, 1}),
       {{clRed, clLime, clBlue, clYellow, clAqua, clYellow}}},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Mismatches(ReadPackedDib(tk::test::PackedDib(c.Layout)), c.Expected), "");
  }
}

struct BadCase {
  const char* Name;
  Bytes Data;
  bool File;  // with the 14-byte file header
  std::size_t Offset;
  const char* Expected;  // part of the message
};

Bytes Packed24(int width, int height) {
  std::vector<std::vector<TColor>> expected;
  DibLayout s = Picture(24, false, expected);
  s.Width = width;
  s.Height = height;
  s.Rows.assign(std::size_t(std::max(height, 0)),
                std::vector<std::uint32_t>(std::size_t(std::max(width, 0)), 0));
  return tk::test::PackedDib(s);
}

Bytes With(Bytes b, std::size_t at, std::uint32_t v) {
  tk::test::SetU32(b, at, v);
  return b;
}
Bytes With16(Bytes b, std::size_t at, std::uint16_t v) {
  b[at] = std::uint8_t(v);
  b[at + 1] = std::uint8_t(v >> 8);
  return b;
}
Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// Guards against reading outside the buffer or accepting nonsense: each malformation is caught
// at its own offset with a message that says what was expected.
TEST(Dib, MalformedInputIsRejectedWithOffset) {
  std::vector<std::vector<TColor>> unused;
  const Bytes good24 = Packed24(3, 2);  // 40-byte header, rows of 12 bytes
  const Bytes goodFile = tk::test::BmpFile(Picture(8, false, unused));
  DibLayout indexed = Picture(4, false, unused);
  indexed.Palette.resize(5);
  indexed.ColorsUsed = 5;
  for (auto& row : indexed.Rows)
    for (auto& index : row) index %= 5;
  indexed.Rows[0][2] = 7;  // top row, bottom-up: the last row in the data
  const Bytes badIndex = tk::test::PackedDib(indexed);
  const std::size_t badIndexAt = 40 + 5 * 4 + 2 * 8 + 1;  // two rows of 8 bytes, then x 2 -> byte 1

  const std::vector<BadCase> cases{
      {"file shorter than its header", Bytes{'B', 'M', 0, 0}, true, 0, "14-byte BMP file header"},
      {"wrong signature", With16(goodFile, 0, 0x4142), true, 0, "\"BM\""},
      {"bits offset past the end", With(goodFile, 10, 100000), true, 10, "pixel data offset"},
      {"bits offset inside the palette", With(goodFile, 10, 60), true, 60,
       "after the header and palette"},
      {"empty data", Bytes{}, false, 0, "header size"},
      {"truncated header", Truncated(good24, 30), false, 0, "BITMAPINFOHEADER"},
      {"unknown header size", With(good24, 0, 20), false, 0, "header size of 12"},
      {"two planes", With16(good24, 12, 2), false, 12, "1 plane"},
      {"3 bits per pixel", With16(good24, 14, 3), false, 14, "bits per pixel"},
      {"RLE8 on 24 bits", With(good24, 16, 1), false, 16, "compression"},
      {"zero width", With(good24, 4, 0), false, 4, "positive width"},
      {"zero height", With(good24, 8, 0), false, 8, "non-zero height"},
      {"size overflows", With(With(good24, 4, 0x7FFFFFFF), 8, 0x7FFFFFFF), false, 4, "2^28"},
      {"most negative height", With(With(good24, 4, 65536), 8, 0x80000000), false, 4, "2^28"},
      {"more colours than the depth has",
       With(tk::test::PackedDib(Picture(8, false, unused)), 32, 300), false, 32,
       "at most 256 palette colours"},
      {"truncated palette", Truncated(tk::test::PackedDib(Picture(8, false, unused)), 60), false,
       40, "palette"},
      {"truncated rows", Truncated(good24, 40 + 12 + 5), false, 40, "pixel rows"},
      {"palette index out of range", badIndex, false, badIndexAt, "palette index below 5, found 7"},
      {"rle8 run past the row", tk::test::PackedDib(Rle(8, 4, 1, {5, 1, 0, 1})), false, 64,
       "run within the row"},
      {"rle8 without end-of-bitmap", tk::test::PackedDib(Rle(8, 4, 1, {4, 1})), false, 66,
       "end-of-bitmap"},
      {"rle8 delta out of the image", tk::test::PackedDib(Rle(8, 4, 2, {0, 2, 1, 5, 0, 1})), false,
       64, "delta"},
      {"rle8 absolute run cut short", tk::test::PackedDib(Rle(8, 4, 1, {0, 4, 1, 2})), false, 66,
       "absolute run"},
      {"rle8 index out of range", tk::test::PackedDib(Rle(8, 4, 1, {2, 9, 0, 1})), false, 65,
       "palette index below 6, found 9"},
      {"rle4 rows past the last", tk::test::PackedDib(Rle(4, 2, 1, {0, 0, 2, 0x11, 0, 1})), false,
       66, "end-of-bitmap"},
      {"rle top-down", With(tk::test::PackedDib(Rle(8, 4, 1, {4, 1, 0, 1})), 8, std::uint32_t(-1)),
       false, 8, "bottom-up"},
      // A few bytes must not cost a gigabyte: 16384 x 16384 claimed by a 4-byte RLE8 stream.
      {"rle8 claiming more pixels than its data pays for",
       tk::test::PackedDib(Rle(8, 16384, 16384, {0, 0, 0, 1})), false, 4,
       "at most 1048576 pixels for 4 bytes of compressed data"},
      {"rle8 bomb as a file", tk::test::BmpFile(Rle(8, 16384, 16384, {0, 0, 0, 1})), true, 18,
       "compressed data"},
      {"uncompressed rows missing", With(With(good24, 4, 16384), 8, 16384), false, 40,
       "pixel rows"},
      {"side beyond the window limit", With(good24, 4, 32768), false, 4, "sides of at most 32767"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      if (c.File)
        ReadBmp(c.Data);
      else
        ReadPackedDib(c.Data);
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Offset(), c.Offset) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("offset " + std::to_string(c.Offset)), std::string::npos)
          << e.what();
    }
  }
}

// Guards against the size rule refusing real pictures: an RLE bitmap of runs beyond the free
// 1 Mi pixels, and a sparse one of exactly 1 Mi pixels that holds only its end marker.
TEST(Dib, RealCompressedBitmapsStayReadable) {
  constexpr int kWidth = 2000, kHeight = 600;  // 1.2 M pixels in 10.8 KB of runs
  Bytes stream;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; x += 250) stream.insert(stream.end(), {250, std::uint8_t(y % 6)});
    stream.insert(stream.end(), {0, 0});
  }
  stream.insert(stream.end(), {0, 1});
  const TBitmap runs = ReadPackedDib(tk::test::PackedDib(Rle(8, kWidth, kHeight, stream)));
  EXPECT_EQ(runs.Width(), kWidth);
  EXPECT_EQ(runs.Height(), kHeight);
  EXPECT_EQ(runs.ScanLine(kHeight - 1)[kWidth - 1], kPalette[0]);
  EXPECT_EQ(runs.ScanLine(0)[0], kPalette[(kHeight - 1) % 6]);

  const TBitmap sparse = ReadPackedDib(tk::test::PackedDib(Rle(8, 1024, 1024, {0, 1})));
  EXPECT_EQ(sparse.Width(), 1024);
  EXPECT_EQ(sparse.ScanLine(512)[512], kPalette[0]);
}

}  // namespace

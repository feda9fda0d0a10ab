// The drop button's glyph files, byte by byte, and what the button shows of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SpinEditFixture.h"
#include "tk/controls/SpeedButton.h"
#include "tk/graphics/Dib.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& name) {
  std::ifstream in(std::string(KELO_RESOURCES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

struct GlyphFile {
  const char* File;
  int Width;
  int Height;
  std::vector<std::vector<int>> Black;  // black columns by row from the top
  // The 16 palette entries as 0xRRGGBB.
  std::vector<std::uint32_t> Palette;
};

// Black, maroon, green, olive, navy, purple, teal, silver, gray, red, lime, yellow, blue,
// fuchsia, aqua, white.
const std::vector<std::uint32_t> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::vector<std::uint32_t> SilverGrayExchanged() {
  std::vector<std::uint32_t> p = kPalette;
  std::swap(p[7], p[8]);
  return p;
}

const std::vector<GlyphFile> kGlyphs = {
    {"DROPDOWN.bmp",
     9,
     8,
     {{}, {1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6}, {3, 4, 5}, {4}, {}, {1, 2, 3, 4, 5, 6, 7}, {}},
     kPalette},
    {"DROPLEFT.bmp",
     9,
     9,
     {{}, {1, 6}, {1, 2, 6}, {1, 2, 3, 6}, {1, 2, 3, 4, 6}, {1, 2, 3, 6}, {1, 2, 6}, {1, 6}, {}},
     SilverGrayExchanged()},
};

bool IsBlack(const GlyphFile& g, int x, int y) {
  const auto& row = g.Black[static_cast<std::size_t>(y)];
  return std::find(row.begin(), row.end(), x) != row.end();
}

// Guards against glyph files that a resource compiler would store differently: the header
// fields, the palette (entries 7 and 8 exchanged in one of them), bottom-up rows of 8 bytes with
// the left pixel in the high half-byte and zero padding, black (0) on olive (3).
TEST(DropGlyphs, FilesHoldTheDescribedBytes) {
  for (const GlyphFile& g : kGlyphs) {
    SCOPED_TRACE(g.File);
    const Bytes b = ReadFile(g.File);
    const std::size_t packed = 40 + 64 + 8 * static_cast<std::size_t>(g.Height);
    ASSERT_EQ(b.size(), 14 + packed);  // 168 or 176 bytes without the file header
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 6), 0u);
    EXPECT_EQ(U32(b, 10), 14u + 40 + 64);  // the pixels follow the palette
    const std::size_t h = 14;
    EXPECT_EQ(U32(b, h), 40u);
    EXPECT_EQ(static_cast<int>(U32(b, h + 4)), g.Width);
    EXPECT_EQ(static_cast<int>(U32(b, h + 8)), g.Height);  // positive: bottom-up
    EXPECT_EQ(U16(b, h + 12), 1);                          // planes
    EXPECT_EQ(U16(b, h + 14), 4);                          // bits per pixel
    EXPECT_EQ(U32(b, h + 16), 0u);                         // no compression
    EXPECT_EQ(U32(b, h + 20), 8u * static_cast<unsigned>(g.Height));
    for (std::size_t at : {h + 24, h + 28, h + 32, h + 36}) EXPECT_EQ(U32(b, at), 0u);
    for (std::size_t i = 0; i < 16; ++i) {
      const std::size_t at = h + 40 + 4 * i;
      const std::uint32_t rgb = std::uint32_t{b[at + 2]} << 16 | b[at + 1] << 8 | b[at];
      EXPECT_EQ(rgb, g.Palette[i]) << "entry " << i;
      EXPECT_EQ(b[at + 3], 0) << "entry " << i;
    }
    for (int y = 0; y < g.Height; ++y) {
      const std::size_t row = h + 40 + 64 + 8 * static_cast<std::size_t>(g.Height - 1 - y);
      for (int x = 0; x < 16; ++x) {
        const std::uint8_t byte = b[row + static_cast<std::size_t>(x / 2)];
        const int index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
        const int expected = x >= g.Width ? 0 : IsBlack(g, x, y) ? 0 : 3;
        EXPECT_EQ(index, expected) << x << "," << y;
      }
    }
  }
}

// Guards against a decoder or file that turns the symbol around: the toolkit's reader gives the
// pixel table exactly, olive around black.
TEST(DropGlyphs, FilesDecodeToThePixelTable) {
  for (const GlyphFile& g : kGlyphs) {
    SCOPED_TRACE(g.File);
    const Bytes b = ReadFile(g.File);
    const tk::TBitmap bitmap = tk::ReadBmp(b);
    ASSERT_EQ(bitmap.Width(), g.Width);
    ASSERT_EQ(bitmap.Height(), g.Height);
    for (int y = 0; y < g.Height; ++y)
      for (int x = 0; x < g.Width; ++x)
        EXPECT_EQ(bitmap.ScanLine(y)[x], IsBlack(g, x, y) ? tk::clBlack : tk::clOlive)
            << x << "," << y;
  }
}

using DropButtonGlyph = kelo::testing::SpinEditFixture;

// Guards against a glyph drawn with its background, a wrong glyph for the orientation, or one
// missing: inside its frame the button shows the face colour and exactly the black pixels of
// the glyph for the current orientation, as one block.
TEST_F(DropButtonGlyph, ShowsOnlyTheBlackPixels) {
  tk::TSpeedButton* button = edit->DropButton();
  for (const GlyphFile& g : kGlyphs) {
    SCOPED_TRACE(g.File);
    edit->SetTrackBarOrientation(g.Height == 8 ? tk::trHorizontal : tk::trVertical);
    EXPECT_EQ(button->Glyph().Width(), g.Width);
    EXPECT_EQ(button->Glyph().Height(), g.Height);
    tk::testing::ProcessMessages();
    // The interior, inside a frame of two pixels.
    std::vector<tk::TPoint> black;
    for (int y = 2; y < button->Height() - 2; ++y) {
      for (int x = 2; x < button->Width() - 2; ++x) {
        const tk::TColor c = tk::testing::PixelAt(*button, x, y);
        EXPECT_NE(c, tk::clOlive) << x << "," << y;
        if (c == tk::clBlack)
          black.push_back({x, y});
        else
          EXPECT_EQ(c, tk::ColorToRGB(tk::clBtnFace)) << x << "," << y;
      }
    }
    ASSERT_FALSE(black.empty());
    // The glyph's top-left black pixel is at column 1, row 1.
    int left = black[0].X, top = black[0].Y;
    for (const tk::TPoint& p : black) {
      left = std::min(left, p.X);
      top = std::min(top, p.Y);
    }
    std::vector<tk::TPoint> expected;
    for (int y = 0; y < g.Height; ++y)
      for (int x = 0; x < g.Width; ++x)
        if (IsBlack(g, x, y)) expected.push_back({left + x - 1, top + y - 1});
    EXPECT_EQ(black, expected);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "tk/graphics/Bitmap.h"

namespace {

using namespace tk;
using tk::test::kBack;
using tk::test::kNamedRops;
using tk::test::MakeBitmap;

// A picture whose every pixel differs, so a misplaced or transformed pixel shows.
TBitmap MakePicture(int width, int height) {
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.ScanLine(y)[x] = RGB(x * 37, y * 53, (x ^ y) * 11 + 7);
  }
  return picture;
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Bits(), a.Bits() + std::size_t(a.Width()) * a.Height(), b.Bits());
}

// Guards against SRCINVERT not being a plain XOR of the source into the destination.
TEST(CanvasCopy, SrcInvertOverBlackGivesTheSourcePicture) {
  TBitmap picture = MakePicture(7, 5);
  TBitmap target(7, 5);
  target.Canvas().SetCopyMode(SRCINVERT);
  target.Canvas().Draw(0, 0, picture);
  EXPECT_TRUE(SamePixels(target, picture));
  // XOR twice restores black.
  target.Canvas().Draw(0, 0, picture);
  EXPECT_TRUE(SamePixels(target, TBitmap(7, 5)));
}

// Guards against a copy of a canvas onto itself that ignores its operation or area.
TEST(CanvasCopy, BlacknessOverItselfMakesTheAreaBlack) {
  TBitmap bitmap = MakeBitmap(6, 6, clWhite);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetCopyMode(BLACKNESS);
  canvas.CopyRect({1, 2, 4, 5}, canvas, {1, 2, 4, 5});
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 2 && y < 5;
      EXPECT_EQ(canvas.Pixels(x, y), inside ? clBlack : clWhite) << x << "," << y;
    }
  }
}

// Guards against the canvas feeding pattern, source and destination into the wrong operands.
// With P = 0xF0, S = 0xCC, D = 0xAA per byte every one of the eight bit combinations occurs, so
// each result bit is checked.
TEST(CanvasCopy, CopyRectAppliesTheCopyModeToEveryBit) {
  const TColor p = 0xF0F0F0, s = 0xCCCCCC, d = 0xAAAAAA;
  for (const auto& c : kNamedRops) {
    TBitmap source = MakeBitmap(3, 3, s);
    TBitmap target = MakeBitmap(3, 3, d);
    target.Canvas().Brush().SetColor(p);
    target.Canvas().SetCopyMode(c.Rop);
    target.Canvas().CopyRect({0, 0, 3, 3}, source.Canvas(), {0, 0, 3, 3});
    EXPECT_EQ(target.Canvas().Pixels(1, 1), c.Expected(p, s, d) & 0xFFFFFF) << c.Name;
    EXPECT_EQ(target.Canvas().Pixels(1, 1), ((c.Rop >> 16) & 0xFF) * 0x010101u) << c.Name;
  }
}

// Guards against off-by-one placement in equal-size copies between canvases.
TEST(CanvasCopy, SameSizeCopyIsExact) {
  TBitmap picture = MakePicture(8, 8);
  TBitmap target = MakeBitmap(8, 8);
  target.Canvas().CopyRect({2, 3, 6, 6}, picture.Canvas(), {1, 1, 5, 4});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 6;
      EXPECT_EQ(target.ScanLine(y)[x], inside ? picture.ScanLine(y - 2)[x - 1] : kBack)
          << x << "," << y;
    }
  }
}

// Guards against an overlapping copy within one canvas smearing pixels it already wrote.
TEST(CanvasCopy, OverlappingCopyWithinOneCanvasReadsTheOriginal) {
  TBitmap bitmap = MakePicture(8, 1);
  TBitmap original = MakePicture(8, 1);
  bitmap.Canvas().CopyRect({1, 0, 8, 1}, bitmap.Canvas(), {0, 0, 7, 1});
  for (int x = 1; x < 8; ++x) EXPECT_EQ(bitmap.ScanLine(0)[x], original.ScanLine(0)[x - 1]) << x;
}

// Guards against wrong nearest-neighbour scaling in both directions.
TEST(CanvasCopy, DifferentSizesScaleByNearestNeighbour) {
  TBitmap source(2, 2);
  source.ScanLine(0)[0] = clRed, source.ScanLine(0)[1] = clLime;
  source.ScanLine(1)[0] = clBlue, source.ScanLine(1)[1] = clWhite;
  TBitmap big(4, 4);
  big.Canvas().CopyRect({0, 0, 4, 4}, source.Canvas(), {0, 0, 2, 2});
  const TColor expected[4][4] = {{clRed, clRed, clLime, clLime},
                                 {clRed, clRed, clLime, clLime},
                                 {clBlue, clBlue, clWhite, clWhite},
                                 {clBlue, clBlue, clWhite, clWhite}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(big.ScanLine(y)[x], expected[y][x]) << x << "," << y;

  TBitmap small(1, 1);
  small.Canvas().StretchDraw({0, 0, 1, 1}, big);
  EXPECT_EQ(small.ScanLine(0)[0], clRed);
}

// Guards against transparent drawing copying the key colour or skipping other pixels.
TEST(CanvasCopy, TransparentDrawSkipsTheBottomLeftColour) {
  TBitmap glyph = MakeBitmap(3, 3, clRed);
  glyph.ScanLine(2)[0] = clLime;  // the bottom-left pixel picks the transparent colour
  glyph.ScanLine(0)[1] = clLime;
  EXPECT_EQ(glyph.TransparentColor(), clLime);
  glyph.SetTransparent(true);
  TBitmap target = MakeBitmap(3, 3, clBlue);
  target.Canvas().SetCopyMode(SRCINVERT);  // transparent drawing is always a plain copy
  target.Canvas().Draw(0, 0, glyph);
  EXPECT_EQ(target.ScanLine(2)[0], clBlue);
  EXPECT_EQ(target.ScanLine(0)[1], clBlue);
  EXPECT_EQ(target.ScanLine(0)[0], clRed);
  EXPECT_EQ(target.ScanLine(1)[1], clRed);

  glyph.SetTransparentColor(clRed);
  TBitmap second = MakeBitmap(3, 3, clBlue);
  second.Canvas().Draw(0, 0, glyph);
  EXPECT_EQ(second.ScanLine(0)[0], clBlue);
  EXPECT_EQ(second.ScanLine(0)[1], clLime);
}

// Guards against reads past a source canvas's buffer when the source rectangle sticks out.
TEST(CanvasCopy, SourceOutsideItsBufferReadsBlack) {
  TBitmap source = MakeBitmap(2, 2, clWhite);
  TBitmap target = MakeBitmap(4, 1, clRed);
  target.Canvas().CopyRect({0, 0, 4, 1}, source.Canvas(), {-1, 0, 3, 1});
  EXPECT_EQ(target.ScanLine(0)[0], clBlack);
  EXPECT_EQ(target.ScanLine(0)[1], clWhite);
  EXPECT_EQ(target.ScanLine(0)[2], clWhite);
  EXPECT_EQ(target.ScanLine(0)[3], clBlack);
}

}  // namespace

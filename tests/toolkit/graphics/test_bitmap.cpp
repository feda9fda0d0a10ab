#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "tk/graphics/Bitmap.h"

namespace {

using namespace tk;

// Guards against SetSize losing the overlapping pixels or leaving garbage in new ones.
TEST(Bitmap, SetSizeKeepsOverlapAndBlackensNewPixels) {
  TBitmap bitmap(2, 2);
  bitmap.ScanLine(0)[0] = clRed;
  bitmap.ScanLine(1)[1] = clLime;
  bitmap.SetSize(3, 4);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 4);
  EXPECT_EQ(bitmap.ScanLine(0)[0], clRed);
  EXPECT_EQ(bitmap.ScanLine(1)[1], clLime);
  EXPECT_EQ(bitmap.ScanLine(0)[2], clBlack);
  EXPECT_EQ(bitmap.ScanLine(3)[0], clBlack);
  bitmap.SetWidth(1);
  EXPECT_EQ(bitmap.ScanLine(0)[0], clRed);
}

// Guards against the canvas still pointing at freed pixels after a resize.
TEST(Bitmap, CanvasFollowsResize) {
  TBitmap bitmap(2, 2);
  TCanvas& canvas = bitmap.Canvas();
  bitmap.SetSize(10, 10);
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({0, 0, 10, 10});
  EXPECT_EQ(bitmap.ScanLine(9)[9], clRed);
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 10, 10));
  bitmap.SetSize(0, 0);
  canvas.FillRect({0, 0, 10, 10});
  EXPECT_FALSE(canvas.HasTarget());
}

// Guards against negative sizes wrapping to huge allocations and huge sizes crashing.
TEST(Bitmap, BadSizesAreRejectedSafely) {
  TBitmap negative(-5, 3);
  EXPECT_EQ(negative.Width(), 0);
  EXPECT_EQ(negative.Handle(), 0u);
  EXPECT_THROW(TBitmap(100000, 100000), std::length_error);
  TBitmap bitmap(2, 2);
  EXPECT_THROW(bitmap.SetSize(1 << 30, 1 << 30), std::length_error);
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_THROW(bitmap.ScanLine(2), std::out_of_range);
}

// Guards against a handle that is 0 for a live bitmap or survives emptying.
TEST(Bitmap, HandleIsNonZeroOnlyWithPixels) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.Handle(), 0u);
  bitmap.SetSize(1, 1);
  EXPECT_NE(bitmap.Handle(), 0u);
  bitmap.SetHeight(0);
  EXPECT_EQ(bitmap.Handle(), 0u);
}

// Guards against a move leaving two owners of one pixel block.
TEST(Bitmap, MoveTransfersPixelsAndCanvas) {
  TBitmap a(3, 3);
  a.Canvas().SetPixel(1, 1, clRed);
  TBitmap b = std::move(a);
  EXPECT_EQ(a.Handle(), 0u);  // NOLINT(bugprone-use-after-move): moved-from state is specified
  EXPECT_EQ(b.Canvas().Pixels(1, 1), clRed);
  b.Canvas().SetPixel(2, 2, clLime);
  EXPECT_EQ(b.ScanLine(2)[2], clLime);
}

// A bitmap of the size just freed, usually given the same memory: its old pixels are still
// there, so any path that shows unwritten pixels shows them.
TBitmap OnReusedMemory(int width, int height) {
  {
    TBitmap previous(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) previous.ScanLine(y)[x] = 0x00ABCDEF;
    }
  }
  return TBitmap(width, height);
}

struct TNewPixelsCase {
  const char* Name;
  // Draws on or reads the new bitmap; the result is the pixel at (x, y) = (3, 2) or another
  // read that must be black.
  TColor (*Read)(TBitmap& bitmap);
};

// Guards against new pixels being left unwritten where they can be seen: every read path, a
// drawing that covers only part of the bitmap or reads its target, and the bitmap moved or
// resized before it is read.
TEST(Bitmap, NewPixelsReadBlackThroughEveryPath) {
  const TNewPixelsCase cases[] = {
      {"ScanLine", [](TBitmap& b) { return b.ScanLine(2)[3]; }},
      {"Bits", [](TBitmap& b) { return b.Bits()[2 * 8 + 3]; }},
      {"Buffer", [](TBitmap& b) { return b.Buffer().Bits[2 * 8 + 3]; }},
      {"canvas Pixels", [](TBitmap& b) { return b.Canvas().Pixels(3, 2); }},
      {"TransparentColor", [](TBitmap& b) { return b.TransparentColor(); }},
      {"partial FillRect",
       [](TBitmap& b) {
         b.Canvas().FillRect({0, 0, 2, 2});
         return b.ScanLine(2)[3];
       }},
      {"partial WHITENESS copy",
       [](TBitmap& b) {
         b.Canvas().SetCopyMode(WHITENESS);
         b.Canvas().CopyRect({0, 0, 8, 2}, b.Canvas(), {0, 0, 8, 2});
         return b.ScanLine(2)[3];
       }},
      {"SRCINVERT over all of it",
       [](TBitmap& b) {
         TBitmap black(8, 5);
         b.Canvas().SetCopyMode(SRCINVERT);
         b.Canvas().Draw(0, 0, black);
         return b.ScanLine(2)[3];
       }},
      {"copied from",
       [](TBitmap& b) {
         TBitmap target(8, 5);
         target.Canvas().CopyRect({0, 0, 8, 5}, b.Canvas(), {0, 0, 8, 5});
         return target.ScanLine(2)[3];
       }},
      {"drawn from",
       [](TBitmap& b) {
         TBitmap target(8, 5);
         target.Canvas().Draw(0, 0, b);
         return target.ScanLine(2)[3];
       }},
      {"line",
       [](TBitmap& b) {
         b.Canvas().MoveTo(0, 0);
         b.Canvas().LineTo(5, 0);
         return b.ScanLine(2)[3];
       }},
      {"moved",
       [](TBitmap& b) {
         b.Canvas();
         TBitmap moved(std::move(b));
         moved.Canvas().FillRect({0, 0, 1, 1});
         return moved.ScanLine(2)[3];
       }},
      {"grown",
       [](TBitmap& b) {
         b.SetSize(9, 6);
         return b.ScanLine(2)[3] | b.ScanLine(5)[8];
       }},
  };
  for (const auto& c : cases) {
    TBitmap bitmap = OnReusedMemory(8, 5);
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().Pen().SetColor(clWhite);
    EXPECT_EQ(c.Read(bitmap), clBlack) << c.Name;
  }
}

// Guards against a drawing that covers the whole bitmap being undone by a late blackening.
TEST(Bitmap, DrawingOverAllNewPixelsKeepsTheDrawing) {
  const std::uint32_t modes[] = {BLACKNESS, WHITENESS, PATCOPY, SRCCOPY, NOTSRCCOPY};
  for (const std::uint32_t mode : modes) {
    TBitmap bitmap = OnReusedMemory(8, 5);
    TBitmap source(8, 5);
    bitmap.Canvas().Brush().SetColor(0x123456);
    bitmap.Canvas().SetCopyMode(mode);
    bitmap.Canvas().CopyRect({0, 0, 8, 5}, source.Canvas(), {0, 0, 8, 5});
    const TColor expected = ApplyRop3(mode, 0x123456, clBlack, clBlack);
    EXPECT_EQ(bitmap.ScanLine(4)[7], expected) << std::hex << mode;
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), expected) << std::hex << mode;
  }
  TBitmap filled = OnReusedMemory(8, 5);
  filled.Canvas().Brush().SetColor(clRed);
  filled.Canvas().FillRect({-1, -1, 9, 9});
  EXPECT_EQ(filled.ScanLine(4)[7], clRed);
}

}  // namespace

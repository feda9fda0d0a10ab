#include <gtest/gtest.h>

#include <stdexcept>

#include "tk/Bitmap.h"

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

}  // namespace

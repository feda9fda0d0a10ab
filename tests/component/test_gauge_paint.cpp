// The gauge strip's picture: drawn straight onto a canvas it has the pixels of the off-screen
// composition, over the inputs the picture is made of.

#include <gtest/gtest.h>

#include <cstdint>

#include "GaugePaint.h"
#include "kelo/GaugeMath.h"
#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/Color.h"
#include "tk/graphics/Region.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;
using kelo::GaugePicture;
using kelo::GaugeRange;

namespace {

// The strip is drawn at (kMargin, kMargin) of a larger bitmap filled with a pattern, so that a
// write outside the strip shows as a difference too.
constexpr int kMargin = 3;

// Each pixel gets its index times an odd multiplier, XORed with a fixed mask, so no two pixels of
// one bitmap share a value and a stray write by either drawing path shows up as a difference.
TBitmap Patterned(int width, int height) {
  TBitmap b(width, height);
  std::uint32_t* bits = b.Buffer().Bits;
  for (int i = 0; i < width * height; ++i) bits[i] = 0x00A5C3E7u ^ std::uint32_t(i * 2654435761u);
  return b;
}

// Draws one picture onto a fresh patterned bitmap that is kMargin larger on every side and returns
// it; background and drawing go only to the composed path, and the callers reuse them across
// calls.
TBitmap DrawOnce(const GaugePicture& p, bool straight, TBitmap& background, TBitmap& drawing) {
  TBitmap target = Patterned(p.Width + 2 * kMargin, p.Height + 2 * kMargin);
  TCanvas canvas;
  // The origin is shifted by kMargin and the clip region covers the whole target, so a pixel drawn
  // beyond the strip is not clipped away but lands on the pattern.
  canvas.SetTarget(target.Buffer(), {kMargin, kMargin},
                   TRegion(TRect{0, 0, target.Width(), target.Height()}));
  // A non-default brush and copy mode go in, so the checks below see what each path leaves: the
  // brush must come back unchanged and the copy mode as SRCCOPY.
  canvas.Brush().SetColor(0x123456);
  canvas.SetCopyMode(NOTSRCCOPY);
  if (straight)
    kelo::DrawGaugeStraight(canvas, p);
  else
    kelo::DrawGaugeComposed(canvas, p, background, drawing);
  // The canvas is left as the composition leaves it.
  EXPECT_EQ(canvas.Brush().Color(), TColor(0x123456));
  EXPECT_EQ(canvas.CopyMode(), std::uint32_t(SRCCOPY));
  canvas.ClearTarget();
  return target;
}

// Index of the first differing pixel, or -1.
long FirstDifference(const TBitmap& a, const TBitmap& b) {
  // Only a's pixel count is used, so both bitmaps must have the same size, as DrawOnce gives for
  // one picture; the long product keeps large sizes from overflowing int.
  const long n = long(a.Width()) * a.Height();
  for (long i = 0; i < n; ++i)
    if (a.Bits()[i] != b.Bits()[i]) return i;
  return -1;
}

// Every combination of 8 sizes, 6 field colours, 3 colour pairs, 6 ranges, 3 centres and 12
// values, 31104 pictures, is drawn both ways and must match pixel for pixel.
TEST(GaugePaint, StraightDrawingHasTheComposedPixelsOverTheInputSpace) {
  tt::HeadlessApp app;  // system colours
  const TSize sizes[] = {{1, 1}, {2, 2}, {1, 6}, {7, 1}, {3, 5}, {33, 4}, {140, 6}, {217, 4}};
  const TColor fields[] = {clWindow, clBtnFace, 0x00FF00, 0x000000, 0xFFFFFF, 0x0A0B0C};
  const TColor colors[][2] = {{clHighlight, clRed}, {0xFF0000, 0x0000FF}, {clWindow, clWindow}};
  const double values[] = {-250, -100, -33.3, -1, 0, 0.5, 1, 12.5, 50, 99.99, 100, 250};
  const GaugeRange ranges[] = {{0, 100}, {-100, 100}, {10, 20}, {5, 5}, {-50, -10}, {100, 0}};
  const double centers[] = {0, 15, -100};
  TBitmap background, drawing;
  int compared = 0;
  for (const TSize size : sizes)
    for (const TColor field : fields)
      for (const auto& ends : colors)
        for (const GaugeRange range : ranges)
          for (const double center : centers)
            for (const double value : values) {
              GaugePicture p;
              p.Width = size.cx;
              p.Height = size.cy;
              // The bounds cover the whole Width by Height, the layout CanDrawGaugeStraight must
              // accept; the last test shows a smaller one refused.
              p.Bounds = {0, 0, size.cx, size.cy};
              p.Field = field;
              p.HasBar = true;
              p.Bar = kelo::ComputeGaugeBar(value, center, range, 0, 0, size.cx, size.cy);
              p.BarColor = kelo::BlendColor(ColorToRGB(ends[0]), ColorToRGB(ends[1]), p.Bar.Weight);
              ASSERT_TRUE(kelo::CanDrawGaugeStraight(p));
              const TBitmap composed = DrawOnce(p, false, background, drawing);
              const TBitmap straight = DrawOnce(p, true, background, drawing);
              ASSERT_EQ(FirstDifference(composed, straight), -1)
                  << size.cx << "x" << size.cy << " field " << field << " value " << value
                  << " range " << range.Lo << ".." << range.Hi << " centre " << center;
              ++compared;
            }
  EXPECT_GT(compared, 0);
}

// Here the bar fields are set by hand rather than by ComputeGaugeBar: ends and centre run from -5
// to 20 on a 10 by 4 strip, so reversed bars and bars past every edge occur, 2916 cases in all.
TEST(GaugePaint, StraightDrawingKeepsBarsAndLinesOutsideTheStripToTheStrip) {
  tt::HeadlessApp app;
  // Bars and centre lines laid out anywhere, also reversed and beyond every edge.
  const int xs[] = {-5, -1, 0, 1, 4, 9, 10, 11, 20};
  TBitmap background, drawing;
  for (const bool filled : {false, true})
    for (const bool twoSided : {false, true})
      for (const int left : xs)
        for (const int right : xs)
          for (const int center : xs) {
            GaugePicture p;
            p.Width = 10;
            p.Height = 4;
            p.Bounds = {0, 0, 10, 4};
            p.HasBar = true;
            p.Bar = {left, 0, right, 5, right, filled, twoSided, center, 128};
            p.BarColor = 0x3366CC;
            const TBitmap composed = DrawOnce(p, false, background, drawing);
            const TBitmap straight = DrawOnce(p, true, background, drawing);
            ASSERT_EQ(FirstDifference(composed, straight), -1)
                << "bar " << left << ".." << right << " centre " << center << " filled " << filled
                << " two-sided " << twoSided;
          }
}

// HasBar and Field keep their defaults, so only the frame and interior are drawn, and both paths
// must agree on them.
TEST(GaugePaint, WithoutAnEditFieldAndFrameOnly) {
  tt::HeadlessApp app;
  GaugePicture p;
  p.Width = 12;
  p.Height = 5;
  p.Bounds = {0, 0, 12, 5};
  TBitmap background, drawing;
  const TBitmap straight = DrawOnce(p, true, background, drawing);
  EXPECT_EQ(FirstDifference(DrawOnce(p, false, background, drawing), straight), -1);
  const int stride = straight.Width();
  // Indices add kMargin because the strip sits at (kMargin, kMargin) of the wider bitmap; row 2
  // lies inside the frame, while row 0 is the frame's top row.
  EXPECT_EQ(straight.Bits()[(kMargin + 2) * stride + kMargin + 5], ColorToRGB(clWindow));
  EXPECT_EQ(straight.Bits()[kMargin * stride + kMargin + 5], ColorToRGB(clBtnFace));
}

TEST(GaugePaint, ASmallerClientRectangleIsLeftToTheComposition) {
  GaugePicture p;
  p.Width = 12;
  p.Height = 5;
  // Insetting the bounds by one pixel on each side makes the picture ineligible for straight
  // drawing.
  p.Bounds = {1, 1, 11, 4};
  EXPECT_FALSE(kelo::CanDrawGaugeStraight(p));
}

}  // namespace

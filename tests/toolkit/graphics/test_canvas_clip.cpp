#include <gtest/gtest.h>

#include <functional>

#include "CanvasTestSupport.h"
#include "tk/graphics/Canvas.h"

namespace {

using namespace tk;
using tk::test::kBack;
using tk::test::MakeBitmap;

struct TDrawCase {
  const char* Name;
  std::function<void(TCanvas&, TBitmap& picture)> Draw;
  bool CoversWholeClip = false;
};

// A 16x16 buffer whose canvas has origin (2, 3) and a clip with a hole in the middle.
class CanvasClip : public ::testing::Test {
 protected:
  CanvasClip() {
    FClip.Subtract({6, 6, 10, 10});
    FCanvas.SetTarget(FBuffer.Buffer(), {2, 3}, FClip);
    FCanvas.Pen().SetColor(clRed);
    FCanvas.Pen().SetWidth(3);
    FCanvas.Brush().SetColor(clLime);
    FCanvas.Font().SetColor(clBlue);
    FCanvas.Font().SetHeight(-24);
  }

  TBitmap FBuffer = MakeBitmap(16, 16);
  TRegion FClip{TRect{1, 1, 14, 14}};
  TCanvas FCanvas;
};

// Guards against clip escapes: every drawing call, drawn large enough to reach the whole buffer,
// changes only pixels inside the clip region; the covering fills change all of those.
TEST_F(CanvasClip, NoDrawingCallWritesOutsideTheClipRegion) {
  const TDrawCase cases[] = {
      {"FillRect",
       [](TCanvas& c, TBitmap&) {
         c.FillRect({-100, -100, 100, 100});
       },
       true},
      {"FrameRect",
       [](TCanvas& c, TBitmap&) {
         c.FrameRect({1, 1, 6, 6});
       }},
      {"LineTo",
       [](TCanvas& c, TBitmap&) {
         for (int y = -5; y < 20; ++y) c.MoveTo(-10, y), c.LineTo(30, y + 3);
       }},
      {"Rectangle", [](TCanvas& c, TBitmap&) { c.Rectangle(-100, -100, 100, 100); }, true},
      {"Polygon",
       [](TCanvas& c, TBitmap&) {
         c.Polygon({{-50, -50}, {60, -50}, {5, 60}});
       }},
      {"TextOut", [](TCanvas& c, TBitmap&) { c.TextOut(-4, -6, "WWWWW"); }},
      {"TextRect",
       [](TCanvas& c, TBitmap&) {
         c.TextRect({-9, -9, 40, 40}, -4, -6, "MMMM");
       }},
      {"SetPixel",
       [](TCanvas& c, TBitmap&) {
         for (int y = -4; y < 16; ++y)
           for (int x = -4; x < 16; ++x) c.SetPixel(x, y, clRed);
       }},
      {"Draw", [](TCanvas& c, TBitmap& picture) { c.Draw(-5, -5, picture); }},
      {"StretchDraw",
       [](TCanvas& c, TBitmap& picture) {
         c.StretchDraw({-9, -9, 30, 30}, picture);
       },
       true},
      {"CopyRect",
       [](TCanvas& c, TBitmap& picture) {
         c.CopyRect({-5, -5, 20, 20}, picture.Canvas(), {0, 0, 25, 25});
       }},
  };
  TBitmap picture = MakeBitmap(25, 25, clWhite);
  for (const auto& c : cases) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) FBuffer.ScanLine(y)[x] = kBack;
    c.Draw(FCanvas, picture);
    int changedInside = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool changed = FBuffer.ScanLine(y)[x] != kBack;
        if (!FClip.Contains({x, y})) {
          EXPECT_FALSE(changed) << c.Name << " wrote outside the clip at " << x << "," << y;
        } else {
          changedInside += changed;
          if (c.CoversWholeClip) {
            EXPECT_TRUE(changed) << c.Name << " missed " << x << "," << y;
          }
        }
      }
    }
    EXPECT_GT(changedInside, 0) << c.Name << " drew nothing at all";
  }
}

// Guards against the origin being ignored or applied in the wrong direction.
TEST_F(CanvasClip, LogicalOriginMapsToTheBufferOrigin) {
  FCanvas.SetPixel(0, 0, clRed);
  EXPECT_EQ(FBuffer.ScanLine(3)[2], clRed);
  EXPECT_EQ(FCanvas.Pixels(0, 0), clRed);
  EXPECT_EQ(FCanvas.ClipRect(), Rect(-1, -2, 12, 11));
}

// Guards against a clip that reaches beyond the buffer letting writes past its end.
TEST(CanvasTarget, ClipIsLimitedToTheBuffer) {
  TBitmap bitmap = MakeBitmap(4, 4);
  TCanvas canvas;
  canvas.SetTarget(bitmap.Buffer(), {-2, -2}, TRegion({-10, -10, 10, 10}));
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({-100, -100, 100, 100});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.ScanLine(y)[x], clRed);
  EXPECT_EQ(canvas.ClipRect(), Rect(2, 2, 6, 6));
}

}  // namespace

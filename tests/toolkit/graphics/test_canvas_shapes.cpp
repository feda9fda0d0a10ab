#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "CanvasTestSupport.h"
#include "tk/graphics/Canvas.h"

namespace {

using namespace tk;
using tk::test::Art;
using tk::test::kBack;
using tk::test::kInk;
using tk::test::MakeBitmap;

// Guards against fills of any length, height or position writing past either end of their run
// (the fills store several pixels at once, narrow rows and columns in fixed overlapping sets,
// and finish with a store that may overlap), missing a pixel, or mishandling whole rows of a
// bitmap and black (a byte fill).
TEST(CanvasFill, EveryRunFillsExactlyItsPixels) {
  struct TCase {
    int BitmapWidth;
    TColor Colour;
  };
  const TCase cases[] = {{48, 0x123456}, {48, clBlack}, {300, 0xFFFFFF}, {300, clBlack}};
  for (const TCase& c : cases) {
    const int lefts[] = {0, 1, 2, 3, 5, c.BitmapWidth - 40};
    for (const int left : lefts) {
      for (int width = 0; width <= 40 && left + width <= c.BitmapWidth; ++width) {
        for (const int height : {1, 3, 4, 5, 9}) {
          TBitmap bitmap = MakeBitmap(c.BitmapWidth, 11);
          bitmap.Canvas().Brush().SetColor(c.Colour);
          const TRect r{left, 1, left + width, 1 + height};
          bitmap.Canvas().FillRect(r);
          for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < c.BitmapWidth; ++x) {
              ASSERT_EQ(bitmap.ScanLine(y)[x], r.Contains({x, y}) ? c.Colour : kBack)
                  << "fill " << left << "+" << width << " x " << height << " of " << c.BitmapWidth
                  << ", pixel " << x << "," << y;
            }
          }
        }
      }
    }
    // Whole rows, so the rows make one run, and the whole bitmap.
    for (const int rows : {1, 2, 5}) {
      TBitmap bitmap = MakeBitmap(c.BitmapWidth, 5);
      bitmap.Canvas().Brush().SetColor(c.Colour);
      bitmap.Canvas().FillRect({0, 5 - rows, c.BitmapWidth, 5});
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < c.BitmapWidth; ++x) {
          ASSERT_EQ(bitmap.ScanLine(y)[x], y >= 5 - rows ? c.Colour : kBack)
              << rows << " whole rows of " << c.BitmapWidth << ", pixel " << x << "," << y;
        }
      }
    }
  }
}

class CanvasShapes : public ::testing::Test {
 protected:
  TBitmap FBitmap = MakeBitmap(8, 6);
  TCanvas& Canvas() { return FBitmap.Canvas(); }
};

// Guards against FillRect painting its right column or bottom row.
TEST_F(CanvasShapes, FillRectExcludesRightAndBottom) {
  Canvas().Brush().SetColor(kInk);
  Canvas().FillRect({2, 1, 5, 3});
  EXPECT_EQ(Art(FBitmap),
            "........\n"
            "..###...\n"
            "..###...\n"
            "........\n"
            "........\n"
            "........\n");
}

// Guards against a clear brush still filling.
TEST_F(CanvasShapes, FillRectWithClearBrushDrawsNothing) {
  Canvas().Brush().SetColor(kInk);
  Canvas().Brush().SetStyle(bsClear);
  Canvas().FillRect({0, 0, 8, 6});
  Canvas().FrameRect({0, 0, 8, 6});
  EXPECT_EQ(Art(FBitmap), "........\n........\n........\n........\n........\n........\n");
}

// Guards against FrameRect drawing off by one (outside the rect) or filling the interior.
TEST_F(CanvasShapes, FrameRectSetsOnlyTheOutermostPixels) {
  Canvas().Brush().SetColor(kInk);
  Canvas().FrameRect({1, 1, 6, 5});
  EXPECT_EQ(Art(FBitmap),
            "........\n"
            ".#####..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#####..\n"
            "........\n");
}

// Guards against the brush filling over the pen outline or the outline leaving the rect.
TEST_F(CanvasShapes, RectangleOutlinesWithPenAndFillsWithBrush) {
  Canvas().Pen().SetColor(kInk);
  Canvas().Brush().SetColor(clWhite);
  Canvas().Rectangle(1, 0, 7, 5);
  EXPECT_EQ(Art(FBitmap),
            ".######.\n"
            ".#????#.\n"
            ".#????#.\n"
            ".#????#.\n"
            ".######.\n"
            "........\n");
  EXPECT_EQ(Canvas().Pixels(3, 2), clWhite);
}

// Guards against a wide pen spilling outside the rectangle.
TEST_F(CanvasShapes, RectangleWideSolidPenStaysInside) {
  Canvas().Pen().SetColor(kInk);
  Canvas().Pen().SetWidth(2);
  Canvas().Brush().SetStyle(bsClear);
  Canvas().Rectangle(TRect{0, 0, 6, 6});
  EXPECT_EQ(Art(FBitmap),
            "######..\n"
            "######..\n"
            "##..##..\n"
            "##..##..\n"
            "######..\n"
            "######..\n");
}

// Guards against a wrong fill rule or outline on the small arrow glyphs built from polygons.
TEST_F(CanvasShapes, PolygonDrawsAFilledArrow) {
  Canvas().Pen().SetColor(kInk);
  Canvas().Brush().SetColor(kInk);
  Canvas().Polygon({{1, 1}, {7, 1}, {4, 4}});
  EXPECT_EQ(Art(FBitmap),
            "........\n"
            ".#######\n"
            "..#####.\n"
            "...###..\n"
            "....#...\n"
            "........\n");
}

struct TLineCase {
  const char* Name;
  TPoint From;
  TPoint To;
  std::set<std::pair<int, int>> Pixels;
};

// Guards against drawing the end point, missing the start point, stepping wrongly on
// diagonals, or leaving the pen position behind.
TEST(CanvasLineTo, DrawsFromStartUpToButExcludingTheEnd) {
  const TLineCase cases[] = {
      {"horizontal", {1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"horizontal leftwards", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
      {"vertical", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
      {"vertical upwards", {3, 5}, {3, 2}, {{3, 5}, {3, 4}, {3, 3}}},
      {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", {6, 0}, {2, 4}, {{6, 0}, {5, 1}, {4, 2}, {3, 3}}},
      {"zero length", {3, 3}, {3, 3}, {}},
  };
  for (const auto& c : cases) {
    TBitmap bitmap = MakeBitmap(8, 6);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetColor(kInk);
    canvas.MoveTo(c.From.X, c.From.Y);
    canvas.LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(canvas.PenPos(), c.To) << c.Name;
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 8; ++x) {
        const TColor p = canvas.Pixels(x, y);
        if (p == kInk) drawn.insert({x, y});
        EXPECT_TRUE(p == kInk || p == kBack) << c.Name << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(drawn, c.Pixels) << c.Name;
  }
}

// Guards against a dotted pen drawing solid (the focus rectangle look depends on it).
TEST(CanvasLineTo, DottedPenAlternatesThreeOnThreeOff) {
  TBitmap bitmap = MakeBitmap(14, 1);
  bitmap.Canvas().Pen().SetColor(kInk);
  bitmap.Canvas().Pen().SetStyle(psDot);
  bitmap.Canvas().MoveTo(0, 0);
  bitmap.Canvas().LineTo(14, 0);
  EXPECT_EQ(Art(bitmap), "###...###...##\n");
}

// Guards against a clear pen drawing anything while still moving the pen.
TEST(CanvasLineTo, ClearPenOnlyMovesThePen) {
  TBitmap bitmap = MakeBitmap(4, 4);
  bitmap.Canvas().Pen().SetStyle(psClear);
  bitmap.Canvas().LineTo(3, 3);
  EXPECT_EQ(bitmap.Canvas().PenPos(), Point(3, 3));
  EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), kBack);
}

// Guards against SetPixel/Pixels disagreeing on layout, or system colours stored unresolved.
TEST(CanvasPixels, SetPixelStoresResolvedColour) {
  TBitmap bitmap = MakeBitmap(4, 4);
  bitmap.Canvas().SetPixel(1, 2, clBtnFace);
  EXPECT_EQ(bitmap.ScanLine(2)[1], RGB(212, 208, 200));
  EXPECT_EQ(bitmap.Canvas().Pixels(1, 2), RGB(212, 208, 200));
  EXPECT_EQ(bitmap.Canvas().Pixels(4, 0), clBlack);
  EXPECT_EQ(bitmap.Canvas().Pixels(-1, 0), clBlack);
}

// Guards against a canvas without a target touching memory or throwing.
TEST(CanvasPixels, WithoutTargetEverythingIsANoOp) {
  TCanvas canvas;
  canvas.FillRect({0, 0, 10, 10});
  canvas.SetPixel(1, 1, clRed);
  canvas.TextOut(0, 0, "text");
  canvas.Polygon({{0, 0}, {5, 0}, {0, 5}});
  canvas.MoveTo(1, 1);
  canvas.LineTo(7, 9);
  EXPECT_EQ(canvas.PenPos(), Point(7, 9));
  EXPECT_EQ(canvas.Pixels(1, 1), clBlack);
  EXPECT_TRUE(canvas.ClipRect().IsEmpty());
}

// Guards against canvas state leaking out of a scope that changed it.
TEST(CanvasStateSaver, RestoresEverythingItSaved) {
  TCanvas canvas;
  canvas.Pen().SetColor(clRed);
  canvas.Brush().SetColor(clBlue);
  canvas.Font().SetHeight(-20);
  canvas.MoveTo(3, 4);
  {
    TCanvasStateSaver saver(canvas);
    canvas.Pen().SetColor(clLime);
    canvas.Pen().SetWidth(3);
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetName("DejaVu Serif");
    canvas.Font().SetStyle({TFontStyle::fsBold});
    canvas.SetCopyMode(SRCINVERT);
    canvas.MoveTo(9, 9);
  }
  EXPECT_EQ(canvas.Pen().Color(), clRed);
  EXPECT_EQ(canvas.Pen().Width(), 1);
  EXPECT_EQ(canvas.Brush().Color(), clBlue);
  EXPECT_EQ(canvas.Brush().Style(), bsSolid);
  EXPECT_EQ(canvas.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(canvas.Font().Height(), -20);
  EXPECT_TRUE(canvas.Font().Style().IsEmpty());
  EXPECT_EQ(canvas.CopyMode(), SRCCOPY);
  EXPECT_EQ(canvas.PenPos(), Point(3, 4));
}

}  // namespace

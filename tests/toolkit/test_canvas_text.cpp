#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "tk/Canvas.h"

namespace {

using namespace tk;
using tk::test::MakeBitmap;

int Darkness(TColor c) {
  return 765 - (GetRValue(c) + GetGValue(c) + GetBValue(c));
}

class CanvasText : public ::testing::Test {
 protected:
  CanvasText() { Canvas().Font().SetColor(clBlack); }
  TCanvas& Canvas() { return FBitmap.Canvas(); }
  TBitmap FBitmap = MakeBitmap(80, 24, clWhite);
};

// Guards against glyphs placed outside the text cell (wrong baseline or pen start) and text
// that draws nothing.
TEST_F(CanvasText, GlyphsStayInsideTheTextExtent) {
  Canvas().Brush().SetStyle(bsClear);
  const std::string text = "Hg|yj 12,5";
  Canvas().TextOut(5, 4, text);
  const TSize extent = Canvas().TextExtent(text);
  EXPECT_EQ(extent.cy, 13);
  const TRect cell = Bounds(5, 4, extent.cx, extent.cy);
  int darkInside = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 80; ++x) {
      const TColor c = Canvas().Pixels(x, y);
      if (cell.Contains({x, y})) {
        darkInside += Darkness(c) > 300;
      } else {
        EXPECT_EQ(c, clWhite) << "ink outside the text cell at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(darkInside, 20);
  EXPECT_EQ(Canvas().PenPos(), Point(5 + extent.cx, 4));
}

// Guards against a solid brush not filling the text background, or filling beyond it.
TEST_F(CanvasText, SolidBrushFillsTheExtentFirst) {
  Canvas().Brush().SetColor(clYellow);
  Canvas().TextOut(2, 3, "i");
  const TSize extent = Canvas().TextExtent("i");
  EXPECT_EQ(Canvas().Pixels(2, 3), clYellow);
  EXPECT_EQ(Canvas().Pixels(2 + extent.cx - 1, 3 + extent.cy - 1), clYellow);
  EXPECT_EQ(Canvas().Pixels(2 + extent.cx, 3), clWhite);
  EXPECT_EQ(Canvas().Pixels(2, 3 + extent.cy), clWhite);
}

// Guards against glyph colour being replaced instead of blended (antialiasing lost) and the
// font colour not being resolved.
TEST_F(CanvasText, GlyphsAreAntialiasedInTheFontColour) {
  Canvas().Brush().SetStyle(bsClear);
  Canvas().Font().SetColor(clHighlight);
  Canvas().Font().SetHeight(-20);
  Canvas().TextOut(0, 0, "O");
  bool full = false, partial = false;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 30; ++x) {
      const TColor c = Canvas().Pixels(x, y);
      full |= c == RGB(10, 36, 106);
      partial |= c != clWhite && c != RGB(10, 36, 106);
    }
  }
  EXPECT_TRUE(full);
  EXPECT_TRUE(partial);
}

// Guards against TextRect drawing or filling outside its rectangle.
TEST_F(CanvasText, TextRectClipsToItsRectangle) {
  Canvas().Brush().SetColor(clSilver);
  const TRect r{10, 5, 20, 12};
  Canvas().TextRect(r, 6, 2, "WWWW");
  bool ink = false;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 80; ++x) {
      const TColor c = Canvas().Pixels(x, y);
      if (!r.Contains({x, y})) {
        EXPECT_EQ(c, clWhite) << x << "," << y;
      } else {
        ink |= c != clSilver;
      }
    }
  }
  EXPECT_TRUE(ink);
}

// Guards against the underline style being ignored or drawn outside the cell.
TEST_F(CanvasText, UnderlineSpansTheTextBelowTheBaseline) {
  Canvas().Brush().SetStyle(bsClear);
  Canvas().Font().SetStyle({TFontStyle::fsUnderline});
  Canvas().TextOut(0, 0, "ab");
  const int row = Canvas().Font().GetTextMetrics().tmAscent + 1;
  for (int x = 0; x < Canvas().TextWidth("ab"); ++x) EXPECT_EQ(Canvas().Pixels(x, row), clBlack);
  EXPECT_EQ(Canvas().Pixels(Canvas().TextWidth("ab"), row), clWhite);
}

// Guards against invalid UTF-8 crashing the renderer.
TEST_F(CanvasText, InvalidUtf8DrawsReplacementGlyphs) {
  Canvas().Brush().SetStyle(bsClear);
  Canvas().TextOut(0, 0, std::string("\xF8\x88\x80\x80\x80\xC3", 6));
  int dark = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) dark += Canvas().Pixels(x, y) != clWhite;
  EXPECT_GT(dark, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "tk/graphics/Canvas.h"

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

// Each channel: font colour * a + pixel * (255 - a) over 255, rounded to nearest. Pixels the
// glyphs do not touch keep all their bits; touched ones come out as plain RGB.
std::uint32_t ReferenceBlend(TColor font, std::uint32_t pixel, unsigned a) {
  if (a == 0) return pixel;
  TColor result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned f = (font >> shift) & 0xFF, b = (pixel >> shift) & 0xFF;
    result |= ((f * a + b * (255 - a) + 127) / 255) << shift;
  }
  return result;
}

std::vector<std::uint32_t> Snapshot(const TBitmap& bitmap) {
  return {bitmap.Bits(), bitmap.Bits() + std::size_t(bitmap.Width()) * bitmap.Height()};
}

// Guards against a text blend that is off by one step in any channel (rounding), lets one
// channel spill into another, treats full or zero coverage wrongly, or touches uncovered pixels.
TEST(CanvasTextBlend, EachPixelIsTheRoundedMixOfFontColourAndBackground) {
  constexpr int kWidth = 120, kHeight = 28;
  const std::string text = "Wg@%8&fi";
  // White on black draws each pixel's coverage into its channels.
  TBitmap coverage = MakeBitmap(kWidth, kHeight, clBlack);
  coverage.Canvas().Brush().SetStyle(bsClear);
  coverage.Canvas().Font().SetHeight(-20);
  coverage.Canvas().Font().SetColor(clWhite);
  coverage.Canvas().TextOut(1, 1, text);
  int partial = 0, full = 0;
  for (const std::uint32_t c : Snapshot(coverage)) {
    ASSERT_EQ(c, (c & 0xFF) * 0x010101u) << "coverage must be grey";
    partial += (c & 0xFF) > 0 && (c & 0xFF) < 255;
    full += (c & 0xFF) == 255;
  }
  ASSERT_GT(partial, 50);
  ASSERT_GT(full, 20);

  const TColor fonts[] = {0x0000FF, 0xFFFFFF, 0x000000, 0x7F80FF, 0x123456, clHighlight};
  std::mt19937 rng(15);
  for (const TColor font : fonts) {
    TBitmap target(kWidth, kHeight);
    // Random backgrounds, top byte included, so every channel meets every value.
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) target.ScanLine(y)[x] = rng();
    }
    const std::vector<std::uint32_t> before = Snapshot(target);
    target.Canvas().Brush().SetStyle(bsClear);
    target.Canvas().Font().SetHeight(-20);
    target.Canvas().Font().SetColor(font);
    target.Canvas().TextOut(1, 1, text);
    const std::vector<std::uint32_t> after = Snapshot(target);
    const std::vector<std::uint32_t> cover = Snapshot(coverage);
    const TColor rgb = ColorToRGB(font);
    for (std::size_t i = 0; i < after.size(); ++i) {
      ASSERT_EQ(after[i], ReferenceBlend(rgb, before[i], cover[i] & 0xFF))
          << std::hex << "font " << font << " over " << before[i] << " at pixel " << std::dec << i;
    }
  }
}

// Guards against glyphs or metrics of one font being reused for another one (a cached font
// looked up by too little of its description).
TEST(CanvasTextFonts, EachFontDrawsItsOwnGlyphsWhenFontsAlternate) {
  struct TCase {
    const char* What;
    void (*Change)(TFont&);
  };
  const TCase cases[] = {
      {"height", [](TFont& f) { f.SetHeight(-17); }},
      {"bold", [](TFont& f) { f.SetStyle({TFontStyle::fsBold}); }},
      {"italic", [](TFont& f) { f.SetStyle({TFontStyle::fsItalic}); }},
      {"name", [](TFont& f) { f.SetName("DejaVu Serif"); }},
  };
  const auto draw = [](const TFont& font) {
    TBitmap bitmap = MakeBitmap(90, 24, clWhite);
    bitmap.Canvas().Brush().SetStyle(bsClear);
    bitmap.Canvas().Font().Assign(font);
    bitmap.Canvas().TextOut(1, 1, "Rag 09");
    return Snapshot(bitmap);
  };
  for (const TCase& c : cases) {
    TFont plain;
    plain.SetName("DejaVu Sans");
    plain.SetHeight(-13);
    TFont other;
    other.Assign(plain);
    c.Change(other);
    const std::vector<std::uint32_t> first = draw(plain);
    const std::vector<std::uint32_t> changed = draw(other);
    EXPECT_NE(changed, first) << c.What;
    EXPECT_EQ(draw(plain), first) << c.What;
    EXPECT_EQ(draw(other), changed) << c.What;
  }
}

// Guards against glyphs kept from before the glyph cache was emptied (it is emptied when it
// grows past its limit): the same text must draw the same pixels after it.
TEST(CanvasTextFonts, TextDrawsTheSameAfterTheGlyphCacheIsEmptied) {
  const auto draw = [] {
    TBitmap bitmap = MakeBitmap(90, 24, clWhite);
    bitmap.Canvas().Brush().SetStyle(bsClear);
    bitmap.Canvas().Font().SetHeight(-13);
    bitmap.Canvas().TextOut(1, 1, "Rag 09");
    return Snapshot(bitmap);
  };
  const std::vector<std::uint32_t> before = draw();
  // More distinct glyphs than the cache holds (8192): every printable ASCII character at 100
  // sizes.
  std::string ascii;
  for (char c = ' '; c < 127; ++c) ascii += c;
  TFont font;
  for (int height = -6; height > -106; --height) {
    font.SetHeight(height);
    EXPECT_GT(font.TextWidth(ascii), 0);
  }
  EXPECT_EQ(draw(), before);
}

}  // namespace

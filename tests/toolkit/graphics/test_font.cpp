#include <gtest/gtest.h>

#include "tk/graphics/Font.h"

namespace {

using namespace tk;

TFont MakeFont(const std::string& name, int height, TFontStyles style = {}) {
  TFont font;
  font.SetName(name);
  font.SetHeight(height);
  font.SetStyle(style);
  return font;
}

// Guards against metrics that break the layout numbers the controls are sized by.
TEST(FontMetrics, MsSansSerifHeightMinus11IsThirteenPixelsHigh) {
  const TTextMetric m = TFont().GetTextMetrics();
  EXPECT_EQ(m.tmHeight, 13);
  EXPECT_EQ(m.tmAscent, 10);
  EXPECT_EQ(m.tmDescent, 3);
  EXPECT_EQ(m.tmInternalLeading, 2);
  EXPECT_GT(m.tmAveCharWidth, 0);
  EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
}

// Guards against a positive height being read as an em instead of a cell height.
TEST(FontMetrics, PositiveHeightIsTheCellHeight) {
  for (int cell : {13, 20, 40}) {
    const TTextMetric m = MakeFont("MS Sans Serif", cell).GetTextMetrics();
    EXPECT_NEAR(m.tmHeight, cell, 1) << cell;
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
  }
}

// Guards against the system font changing or becoming too small for RequiredHeight.
TEST(FontMetrics, SystemFontIsDejaVuSansMinus13) {
  const TFont font = TFont::SystemFont();
  EXPECT_EQ(font.Name(), "DejaVu Sans");
  EXPECT_EQ(font.Height(), -13);
  EXPECT_GE(font.GetTextMetrics().tmHeight, 13);
  EXPECT_EQ(font.GetTextMetrics().tmHeight, 15);
}

// Guards against an unknown family crashing or yielding zero metrics.
TEST(FontMetrics, UnknownFamilyFallsBackToASansFont) {
  const TTextMetric m = MakeFont("No Such Family 4711", -11).GetTextMetrics();
  EXPECT_GE(m.tmHeight, 11);
  EXPECT_GT(MakeFont("No Such Family 4711", -11).TextWidth("abc"), 0);
}

// Guards against absurd heights exhausting memory or crashing the rasteriser.
TEST(FontMetrics, ExtremeHeightsStayUsable) {
  for (int h : {0, 1, -1, -100000, 100000}) {
    const TFont font = MakeFont("MS Sans Serif", h);
    EXPECT_GE(font.GetTextMetrics().tmHeight, 1) << h;
    EXPECT_GE(font.TextWidth("W"), 0) << h;
  }
}

// Guards against advances that are not additive whole pixels (carets would drift).
TEST(FontText, WidthGrowsWithTextAndAddsUp) {
  const TFont font;
  EXPECT_EQ(font.TextWidth(""), 0);
  const int a = font.TextWidth("a");
  const int ab = font.TextWidth("ab");
  EXPECT_GT(a, 0);
  EXPECT_GT(ab, a);
  EXPECT_EQ(ab, a + font.TextWidth("b"));
  EXPECT_EQ(font.TextWidth("12,5"), font.TextWidth("12") + font.TextWidth(",5"));
}

// Guards against bold and italic requests being ignored by the face lookup.
TEST(FontText, BoldIsWiderThanRegular) {
  const std::string text = "Hello, world";
  EXPECT_GT(MakeFont("MS Sans Serif", -11, {TFontStyle::fsBold}).TextWidth(text),
            MakeFont("MS Sans Serif", -11).TextWidth(text));
}

// Guards against invalid UTF-8 crashing or being measured differently from U+FFFD.
TEST(FontText, InvalidUtf8MeasuresAsReplacementCharacters) {
  const TFont font;
  const int replacement = font.TextWidth("\xEF\xBF\xBD");
  ASSERT_GT(replacement, 0);
  const std::pair<const char*, int> cases[] = {
      {"\xFF", 1},          // never valid
      {"\xC0\xAF", 2},      // overlong '/': two bad bytes
      {"\xE2\x82", 1},      // truncated sequence at the end
      {"\xED\xA0\x80", 1},  // surrogate
      {"\x80", 1},          // lone continuation byte
  };
  for (auto [text, count] : cases) {
    EXPECT_EQ(font.TextWidth(text), count * replacement) << "bytes of " << text;
  }
  EXPECT_EQ(font.TextWidth("a\xFF"
                           "b"),
            font.TextWidth("a") + replacement + font.TextWidth("b"));
  EXPECT_EQ(font.TextWidth("\xE2\x82\xAC"), font.TextWidth("€"));
}

struct TSizeCase {
  int Height;
  int Size;
};

// Guards against wrong rounding between points and pixels at 96 dpi.
TEST(FontProperties, SizeAndHeightConvertAt96Dpi) {
  const TSizeCase cases[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-12, 9}};
  for (const auto& c : cases) {
    TFont font;
    font.SetHeight(c.Height);
    EXPECT_EQ(font.Size(), c.Size) << c.Height;
  }
  const TSizeCase writes[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-12, 9}, {-19, 14}};
  for (const auto& c : writes) {
    TFont font;
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << c.Size;
  }
}

// Guards against defaults that differ from the classic toolkit's.
TEST(FontProperties, Defaults) {
  const TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_TRUE(font.Style().IsEmpty());
  EXPECT_EQ(font.Charset(), 1);
}

// Guards against OnChange firing for writes that change nothing, or not firing at all.
TEST(FontProperties, OnChangeFiresOnlyOnRealChanges) {
  TFont font;
  int changes = 0;
  font.SetOnChange([&] { ++changes; });
  font.SetHeight(-11);
  font.SetName("MS Sans Serif");
  font.SetColor(clWindowText);
  font.SetStyle({});
  EXPECT_EQ(changes, 0);
  font.SetHeight(-12);
  font.SetSize(9);  // the same height again
  font.SetColor(clRed);
  font.SetStyle({TFontStyle::fsItalic});
  font.SetCharset(0);
  font.SetName("DejaVu Serif");
  EXPECT_EQ(changes, 5);
  font.Assign(font);
  EXPECT_EQ(changes, 5);
  font.Assign(TFont());
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(font.Name(), "MS Sans Serif");
}

// Guards against a copied font calling its source owner's handler.
TEST(FontProperties, CopiesDoNotShareTheHandler) {
  TFont font;
  int changes = 0;
  font.SetOnChange([&] { ++changes; });
  TFont copy = font;
  copy.SetHeight(-30);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(copy.OnChange());
}

// Guards against set operations touching the wrong flag.
TEST(FontStyles, IncludeExcludeContains) {
  TFontStyles styles{TFontStyle::fsBold};
  styles.Include(TFontStyle::fsUnderline);
  EXPECT_TRUE(styles.Contains(TFontStyle::fsBold));
  EXPECT_TRUE(styles.Contains(TFontStyle::fsUnderline));
  EXPECT_FALSE(styles.Contains(TFontStyle::fsItalic));
  styles.Exclude(TFontStyle::fsBold);
  EXPECT_FALSE(styles.Contains(TFontStyle::fsBold));
  EXPECT_EQ(styles, TFontStyles{TFontStyle::fsUnderline});
  EXPECT_FALSE(styles == TFontStyles{});
}

}  // namespace

/*
 * Holds a font's name, pixel height, colour, style and charset, and calls FOnChange only when a
 * setter or Assign actually changes a value. The copy constructor copies the five values but not
 * the handler. Assignment goes through Assign, so the target keeps its own handler. Metrics and
 * widths come from detail::FontEngine(), keyed by KeyOf(*this).
 */
#include "tk/graphics/Font.h"

#include <cmath>

#include "FontEngine.h"

namespace tk {

TFont::TFont(const TFont& other)
    : FName(other.FName),
      FHeight(other.FHeight),
      FColor(other.FColor),
      FStyle(other.FStyle),
      FCharset(other.FCharset) {}

TFont& TFont::operator=(const TFont& other) {
  Assign(other);
  return *this;
}

void TFont::Changed() {
  if (FOnChange) FOnChange();
}

void TFont::SetName(const std::string& name) {
  if (name == FName) return;
  FName = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == FHeight) return;
  FHeight = height;
  Changed();
}

int TFont::Size() const {
  // Converts the negated pixel height to points at 96 pixels per inch: -13 gives 9.75, which
  // rounds to 10. SetSize(10) sets -13, from 13.33 rounded.
  return static_cast<int>(std::lround(-FHeight * 72.0 / 96.0));
}

void TFont::SetSize(int size) {
  SetHeight(-static_cast<int>(std::lround(size * 96.0 / 72.0)));
}

void TFont::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == FStyle) return;
  FStyle = style;
  Changed();
}

void TFont::SetCharset(int charset) {
  if (charset == FCharset) return;
  FCharset = charset;
  Changed();
}

void TFont::Assign(const TFont& source) {
  if (&source == this) return;
  const bool changed = FName != source.FName || FHeight != source.FHeight ||
                       FColor != source.FColor || FStyle != source.FStyle ||
                       FCharset != source.FCharset;
  if (!changed) return;
  FName = source.FName;
  FHeight = source.FHeight;
  FColor = source.FColor;
  FStyle = source.FStyle;
  FCharset = source.FCharset;
  Changed();
}

TTextMetric TFont::GetTextMetrics() const {
  return detail::FontEngine().Metrics(detail::KeyOf(*this));
}

int TFont::TextWidth(std::string_view utf8) const {
  // Empty text is 0 without asking the engine; otherwise the width is what ForEachGlyph returns,
  // with a callback that ignores each glyph.
  if (utf8.empty()) return 0;
  return detail::FontEngine().ForEachGlyph(detail::KeyOf(*this), utf8,
                                           [](const detail::TGlyph&, int) {});
}

TFont TFont::SystemFont() {
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetHeight(-13);
  return font;
}

}  // namespace tk

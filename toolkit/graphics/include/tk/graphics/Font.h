#pragma once
/// \file
/// A logical font: family name, height, colour and style, resolved to a font file by fontconfig
/// and rendered by FreeType.
///
/// Metrics follow the classic desktop convention. For a negative Height h the em is |h| pixels;
/// for a positive h (a cell height) the em is h * unitsPerEm / (usWinAscent + usWinDescent),
/// rounded. tmAscent and tmDescent are the face's OS/2 usWinAscent and usWinDescent scaled to
/// the em and rounded to the nearest pixel, tmHeight is their sum and tmInternalLeading is
/// tmHeight - em. DejaVu Sans at Height -11 thus measures tmHeight 13 (ascent 10, descent 3).
/// Advances are whole pixels, so caret positions are too.
///
/// When no font file can be loaded at all, nothing is drawn and the metrics come from a default
/// shaped like DejaVu Sans: tmAscent = round(em * 0.928), tmDescent = round(em * 0.236),
/// tmAveCharWidth = round(em / 2), tmMaxCharWidth = em, and every character advances by
/// tmAveCharWidth.

#include <functional>
#include <string>
#include <string_view>

#include "tk/graphics/Color.h"
#include "tk/graphics/FontStyles.h"

namespace tk {

/// A font's measures in pixels, as the classic text metrics give them.
struct TTextMetric {
  int tmHeight = 0;           ///< ascent plus descent
  int tmAscent = 0;           ///< above the baseline
  int tmDescent = 0;          ///< below the baseline
  int tmInternalLeading = 0;  ///< the part of tmHeight above the em square
  int tmExternalLeading = 0;  ///< extra space between lines
  int tmAveCharWidth = 0;     ///< the average advance
  int tmMaxCharWidth = 0;     ///< the widest advance
};

/// The charset of form descriptions that name none in particular.
constexpr int DEFAULT_CHARSET = 1;

/// A font description: name, height, colour, style and charset; fonts are resolved through
/// fontconfig and drawn with FreeType. OnChange tells the owner of a change.
class TFont {
 public:
  TFont() = default;
  /// Copies the properties, not the OnChange handler: the handler belongs to the font's owner.
  TFont(const TFont& other);
  /// Same as Assign: the handler stays and fires if a property changed.
  TFont& operator=(const TFont& other);

  ///@{
  /// The face's name (default "MS Sans Serif", matched by fontconfig to an installed face).
  const std::string& Name() const { return FName; }
  void SetName(const std::string& name);
  ///@}
  ///@{
  /// Negative: em size in pixels (no internal leading). Positive: cell height (ascent + descent).
  int Height() const { return FHeight; }
  void SetHeight(int height);
  ///@}
  ///@{
  /// Points at 96 dpi: Size = round(-Height * 72 / 96); SetSize sets Height = -round(Size * 96 /
  /// 72).
  int Size() const;
  void SetSize(int size);
  ///@}
  ///@{
  /// The text colour (default clWindowText).
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  ///@}
  ///@{
  /// Bold, italic, underline and strike-out (default none).
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  ///@}
  ///@{
  /// The classic charset number (default DEFAULT_CHARSET); kept for form descriptions.
  int Charset() const { return FCharset; }
  void SetCharset(int charset);
  ///@}

  /// Copies every property; OnChange fires once when anything changed.
  void Assign(const TFont& source);

  ///@{
  /// Fired after a property changes to a different value.
  const std::function<void()>& OnChange() const { return FOnChange; }
  void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }
  ///@}

  /// The resolved face's measures at this height.
  TTextMetric GetTextMetrics() const;
  /// Sum of the whole-pixel advances of the UTF-8 text; invalid bytes measure as U+FFFD.
  int TextWidth(std::string_view utf8) const;

  /// The fixed system font: "DejaVu Sans", Height -13 (tmHeight 15 with DejaVu Sans).
  static TFont SystemFont();

 private:
  void Changed();

  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  int FCharset = DEFAULT_CHARSET;
  std::function<void()> FOnChange;
};

}  // namespace tk

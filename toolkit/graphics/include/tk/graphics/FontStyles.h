#pragma once
/// \file
/// Font style flags and the small set type that holds them.

#include <cstdint>
#include <initializer_list>

namespace tk {

/// One style of a font.
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

/// A set of TFontStyle, stored in forms as Font.Style = [fsBold, ...].
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  /// The set of the listed styles.
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) Include(s);
  }

  /// Whether `s` is in the set.
  constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
  ///@{
  /// Adds or removes one style.
  constexpr void Include(TFontStyle s) { FBits = std::uint8_t(FBits | Bit(s)); }
  constexpr void Exclude(TFontStyle s) { FBits = std::uint8_t(FBits & ~Bit(s)); }
  ///@}
  /// Whether no style is set.
  constexpr bool IsEmpty() const { return FBits == 0; }
  /// The set as bits (fsBold is bit 0).
  constexpr std::uint8_t Bits() const { return FBits; }
  /// Sets are equal when they hold the same styles.
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  static constexpr std::uint8_t Bit(TFontStyle s) { return std::uint8_t(1u << unsigned(s)); }
  std::uint8_t FBits = 0;
};

}  // namespace tk

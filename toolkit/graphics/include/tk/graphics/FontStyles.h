#pragma once
/// \file
/// Font style flags and the small set type that holds them.

#include <cstdint>
#include <initializer_list>

namespace tk {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) Include(s);
  }

  constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
  constexpr void Include(TFontStyle s) { FBits = std::uint8_t(FBits | Bit(s)); }
  constexpr void Exclude(TFontStyle s) { FBits = std::uint8_t(FBits & ~Bit(s)); }
  constexpr bool IsEmpty() const { return FBits == 0; }
  constexpr std::uint8_t Bits() const { return FBits; }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  static constexpr std::uint8_t Bit(TFontStyle s) { return std::uint8_t(1u << unsigned(s)); }
  std::uint8_t FBits = 0;
};

}  // namespace tk

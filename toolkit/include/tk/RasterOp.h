#pragma once
// Ternary raster operations: how a copy combines pattern P (the brush colour), source S and
// destination D. Bits 16-23 of a code are the truth table of the operation: bit
// (P << 2 | S << 1 | D) of that byte is the result for those input bits. The low word is the
// classic encoding of the operation and is not used here.

#include <cstdint>

#include "tk/Color.h"

namespace tk {

constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;
constexpr std::uint32_t SRCERASE = 0x00440328;
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
constexpr std::uint32_t NOTSRCERASE = 0x001100A6;
constexpr std::uint32_t MERGECOPY = 0x00C000CA;
constexpr std::uint32_t MERGEPAINT = 0x00BB0226;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t PATPAINT = 0x00FB0A09;
constexpr std::uint32_t PATINVERT = 0x005A0049;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;

constexpr std::uint8_t RopIndex(std::uint32_t rop) {
  return std::uint8_t((rop >> 16) & 0xFF);
}

// Applies any of the 256 operations bitwise to the 24 colour bits of plain RGB values; the
// result's top byte is 0.
constexpr TColor ApplyRop3(std::uint32_t rop, TColor p, TColor s, TColor d) {
  const std::uint8_t table = RopIndex(rop);
  TColor result = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if ((table >> i) & 1u) {
      result |= ((i & 4u) ? p : ~p) & ((i & 2u) ? s : ~s) & ((i & 1u) ? d : ~d);
    }
  }
  return result & 0xFFFFFF;
}

}  // namespace tk

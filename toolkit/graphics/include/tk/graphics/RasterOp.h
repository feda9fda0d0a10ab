#pragma once
/// \file
/// Ternary raster operations: how a copy combines pattern P (the brush colour), source S and
/// destination D. Bits 16-23 of a code are the truth table of the operation: bit
/// (P << 2 | S << 1 | D) of that byte is the result for those input bits. The low word is the
/// classic encoding of the operation and is not used here.

#include <cstdint>

#include "tk/graphics/Color.h"

namespace tk {

///@{
/// The classic raster operations of CopyMode, by their numbers: each combines source, destination
/// and pattern (the brush) bit by bit.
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
///@}

/// The operation's truth table (bits 16..23 of its number).
constexpr std::uint8_t RopIndex(std::uint32_t rop) {
  return std::uint8_t((rop >> 16) & 0xFF);
}

/// True when the operation's result depends on the source: its truth table differs between
/// S = 0 and S = 1 for some P and D.
constexpr bool RopReadsSource(std::uint32_t rop) {
  const unsigned table = RopIndex(rop);
  return ((table >> 2) & 0x33u) != (table & 0x33u);
}

/// True when the operation's result depends on the destination.
constexpr bool RopReadsDest(std::uint32_t rop) {
  const unsigned table = RopIndex(rop);
  return ((table >> 1) & 0x55u) != (table & 0x55u);
}

/// An operation with its pattern fixed, as four 24-bit masks: each holds, per bit, the result for
/// one combination of the source and destination bits. Evaluating them takes a few whole-word
/// logic operations, whatever the operation.
struct TRopMasks {
  std::uint32_t SD = 0;    ///< result where S = 1 and D = 1
  std::uint32_t SnD = 0;   ///< S = 1, D = 0
  std::uint32_t nSD = 0;   ///< S = 0, D = 1
  std::uint32_t nSnD = 0;  ///< S = 0, D = 0
};

/// The masks of `rop` with the pattern colour `p`.
constexpr TRopMasks RopMasks(std::uint32_t rop, TColor p) {
  const unsigned table = RopIndex(rop);
  // Bit i of the table spread to a whole word.
  const auto all = [table](unsigned i) { return 0u - ((table >> i) & 1u); };
  // Truth table index P << 2 | S << 1 | D: the P = 1 entry where p has a 1 bit, P = 0 elsewhere.
  const auto pick = [&](unsigned sd) { return ((p & all(4 | sd)) | (~p & all(sd))) & 0xFFFFFFu; };
  return {pick(3), pick(2), pick(1), pick(0)};
}

/// Selects, per bit, from the four masks by the source and destination bits; the result's top
/// byte is 0.
constexpr TColor ApplyRopMasks(const TRopMasks& m, std::uint32_t s, std::uint32_t d) {
  const std::uint32_t withS = m.SnD ^ ((m.SD ^ m.SnD) & d);
  const std::uint32_t withoutS = m.nSnD ^ ((m.nSD ^ m.nSnD) & d);
  return withoutS ^ ((withS ^ withoutS) & s);
}

/// Applies any of the 256 operations bitwise to the 24 colour bits of plain RGB values; the
/// result's top byte is 0.
constexpr TColor ApplyRop3(std::uint32_t rop, TColor p, TColor s, TColor d) {
  return ApplyRopMasks(RopMasks(rop, p), s, d);
}

}  // namespace tk

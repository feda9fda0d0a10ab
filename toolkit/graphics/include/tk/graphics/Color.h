#pragma once
/// \file
/// Colours as 32-bit values laid out 0x00BBGGRR: red in bits 0-7, green in 8-15, blue in 16-23.
/// A value with the high bit set names a system colour by index (0x80000000 | index); it is
/// turned into RGB through one fixed palette by ColorToRGB, so every backend shows the same pixels.

#include <cstdint>
#include <iterator>

#include "tk/core/ColorNames.h"

namespace tk {

/// A colour: 0x00BBGGRR, or a system colour (high bit set) resolved by ColorToRGB.
using TColor = std::uint32_t;

/// The colour of the given red, green and blue.
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
///@{
/// The red, green or blue part of a plain colour.
constexpr std::uint8_t GetRValue(TColor c) {
  return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c) {
  return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c) {
  return std::uint8_t((c >> 16) & 0xFF);
}
///@}

///@{
/// The sixteen classic plain colours, as form descriptions name them.
constexpr TColor clBlack = NamedColor("clBlack");
constexpr TColor clMaroon = NamedColor("clMaroon");
constexpr TColor clGreen = NamedColor("clGreen");
constexpr TColor clOlive = NamedColor("clOlive");
constexpr TColor clNavy = NamedColor("clNavy");
constexpr TColor clPurple = NamedColor("clPurple");
constexpr TColor clTeal = NamedColor("clTeal");
constexpr TColor clGray = NamedColor("clGray");
constexpr TColor clSilver = NamedColor("clSilver");
constexpr TColor clRed = NamedColor("clRed");
constexpr TColor clLime = NamedColor("clLime");
constexpr TColor clYellow = NamedColor("clYellow");
constexpr TColor clBlue = NamedColor("clBlue");
constexpr TColor clFuchsia = NamedColor("clFuchsia");
constexpr TColor clAqua = NamedColor("clAqua");
constexpr TColor clWhite = NamedColor("clWhite");
///@}

///@{
/// "No colour" and "the owner's default colour". They are markers for the code that owns the
/// property; ColorToRGB does not interpret them (see there).
constexpr TColor clNone = NamedColor("clNone");
constexpr TColor clDefault = NamedColor("clDefault");
///@}

/// The bit that marks a system colour.
constexpr TColor clSystemColor = kSystemColorBit;
///@{
/// The system colours: what the desktop's scheme paints scroll bars, windows, text, captions,
/// highlights and buttons with; ColorToRGB resolves them through one fixed palette.
constexpr TColor clScrollBar = NamedColor("clScrollBar");
constexpr TColor clBackground = NamedColor("clBackground");
constexpr TColor clActiveCaption = NamedColor("clActiveCaption");
constexpr TColor clInactiveCaption = NamedColor("clInactiveCaption");
constexpr TColor clMenu = NamedColor("clMenu");
constexpr TColor clWindow = NamedColor("clWindow");
constexpr TColor clWindowFrame = NamedColor("clWindowFrame");
constexpr TColor clMenuText = NamedColor("clMenuText");
constexpr TColor clWindowText = NamedColor("clWindowText");
constexpr TColor clCaptionText = NamedColor("clCaptionText");
constexpr TColor clActiveBorder = NamedColor("clActiveBorder");
constexpr TColor clInactiveBorder = NamedColor("clInactiveBorder");
constexpr TColor clAppWorkSpace = NamedColor("clAppWorkSpace");
constexpr TColor clHighlight = NamedColor("clHighlight");
constexpr TColor clHighlightText = NamedColor("clHighlightText");
constexpr TColor clBtnFace = NamedColor("clBtnFace");
constexpr TColor clBtnShadow = NamedColor("clBtnShadow");
constexpr TColor clGrayText = NamedColor("clGrayText");
constexpr TColor clBtnText = NamedColor("clBtnText");
constexpr TColor clInactiveCaptionText = NamedColor("clInactiveCaptionText");
constexpr TColor clBtnHighlight = NamedColor("clBtnHighlight");
constexpr TColor cl3DDkShadow = NamedColor("cl3DDkShadow");
constexpr TColor cl3DLight = NamedColor("cl3DLight");
constexpr TColor clInfoText = NamedColor("clInfoText");
constexpr TColor clInfoBk = NamedColor("clInfoBk");
///@}

/// Whether `c` names a system colour.
constexpr bool IsSystemColor(TColor c) {
  return (c & clSystemColor) != 0;
}

/// Resolves a colour to plain 0x00BBGGRR.
///
/// System colours come from the classic Windows 2000 "Windows Standard" scheme:
///
///   index name                  RGB              index name                  RGB
///   0  clScrollBar           (212,208,200)       13 clHighlight           ( 10, 36,106)
///   1  clBackground          ( 58,110,165)       14 clHighlightText       (255,255,255)
///   2  clActiveCaption       ( 10, 36,106)       15 clBtnFace             (212,208,200)
///   3  clInactiveCaption     (128,128,128)       16 clBtnShadow           (128,128,128)
///   4  clMenu                (212,208,200)       17 clGrayText            (128,128,128)
///   5  clWindow              (255,255,255)       18 clBtnText             (  0,  0,  0)
///   6  clWindowFrame         (  0,  0,  0)       19 clInactiveCaptionText (212,208,200)
///   7  clMenuText            (  0,  0,  0)       20 clBtnHighlight        (255,255,255)
///   8  clWindowText          (  0,  0,  0)       21 cl3DDkShadow          ( 64, 64, 64)
///   9  clCaptionText         (255,255,255)       22 cl3DLight             (212,208,200)
///   10 clActiveBorder        (212,208,200)       23 clInfoText            (  0,  0,  0)
///   11 clInactiveBorder      (212,208,200)       24 clInfoBk              (255,255,225)
///   12 clAppWorkSpace        (128,128,128)
///
/// An unknown system index resolves to black. Any other value is returned with its top byte
/// cleared, so clNone becomes white (0xFFFFFF) and clDefault becomes black: callers that give
/// those markers a meaning must test for them before converting.
constexpr TColor ColorToRGB(TColor c);

namespace detail {

/// The Windows 2000 "Windows Standard" scheme, indexed by system colour number.
inline constexpr TColor kSystemPalette[25] = {
    RGB(212, 208, 200),  // clScrollBar
    RGB(58, 110, 165),   // clBackground
    RGB(10, 36, 106),    // clActiveCaption
    RGB(128, 128, 128),  // clInactiveCaption
    RGB(212, 208, 200),  // clMenu
    RGB(255, 255, 255),  // clWindow
    RGB(0, 0, 0),        // clWindowFrame
    RGB(0, 0, 0),        // clMenuText
    RGB(0, 0, 0),        // clWindowText
    RGB(255, 255, 255),  // clCaptionText
    RGB(212, 208, 200),  // clActiveBorder
    RGB(212, 208, 200),  // clInactiveBorder
    RGB(128, 128, 128),  // clAppWorkSpace
    RGB(10, 36, 106),    // clHighlight
    RGB(255, 255, 255),  // clHighlightText
    RGB(212, 208, 200),  // clBtnFace
    RGB(128, 128, 128),  // clBtnShadow
    RGB(128, 128, 128),  // clGrayText
    RGB(0, 0, 0),        // clBtnText
    RGB(212, 208, 200),  // clInactiveCaptionText
    RGB(255, 255, 255),  // clBtnHighlight
    RGB(64, 64, 64),     // cl3DDkShadow
    RGB(212, 208, 200),  // cl3DLight
    RGB(0, 0, 0),        // clInfoText
    RGB(255, 255, 225),  // clInfoBk
};

}  // namespace detail

/// Inline: drawing resolves a colour for every line, fill and text, mostly plain RGB or a
/// system colour from the fixed table.
constexpr TColor ColorToRGB(TColor c) {
  if (IsSystemColor(c)) {
    const TColor index = c & ~clSystemColor;
    return index < std::size(detail::kSystemPalette) ? detail::kSystemPalette[index] : clBlack;
  }
  return c & 0x00FFFFFF;
}

}  // namespace tk

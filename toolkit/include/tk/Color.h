#pragma once
// Colours as 32-bit values laid out 0x00BBGGRR: red in bits 0-7, green in 8-15, blue in 16-23.
// A value with the high bit set names a system colour by index (0x80000000 | index); it is
// turned into RGB through one fixed palette by ColorToRGB, so every backend shows the same pixels.

#include <cstdint>
#include <iterator>

namespace tk {

using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr std::uint8_t GetRValue(TColor c) {
  return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c) {
  return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c) {
  return std::uint8_t((c >> 16) & 0xFF);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// "No colour" and "the owner's default colour". They are markers for the code that owns the
// property; ColorToRGB does not interpret them (see there).
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

constexpr bool IsSystemColor(TColor c) {
  return (c & clSystemColor) != 0;
}

// Resolves a colour to plain 0x00BBGGRR.
//
// System colours come from the classic Windows 2000 "Windows Standard" scheme:
//
//   index name                  RGB              index name                  RGB
//   0  clScrollBar           (212,208,200)       13 clHighlight           ( 10, 36,106)
//   1  clBackground          ( 58,110,165)       14 clHighlightText       (255,255,255)
//   2  clActiveCaption       ( 10, 36,106)       15 clBtnFace             (212,208,200)
//   3  clInactiveCaption     (128,128,128)       16 clBtnShadow           (128,128,128)
//   4  clMenu                (212,208,200)       17 clGrayText            (128,128,128)
//   5  clWindow              (255,255,255)       18 clBtnText             (  0,  0,  0)
//   6  clWindowFrame         (  0,  0,  0)       19 clInactiveCaptionText (212,208,200)
//   7  clMenuText            (  0,  0,  0)       20 clBtnHighlight        (255,255,255)
//   8  clWindowText          (  0,  0,  0)       21 cl3DDkShadow          ( 64, 64, 64)
//   9  clCaptionText         (255,255,255)       22 cl3DLight             (212,208,200)
//   10 clActiveBorder        (212,208,200)       23 clInfoText            (  0,  0,  0)
//   11 clInactiveBorder      (212,208,200)       24 clInfoBk              (255,255,225)
//   12 clAppWorkSpace        (128,128,128)
//
// An unknown system index resolves to black. Any other value is returned with its top byte
// cleared, so clNone becomes white (0xFFFFFF) and clDefault becomes black: callers that give
// those markers a meaning must test for them before converting.
constexpr TColor ColorToRGB(TColor c);

namespace detail {

// The Windows 2000 "Windows Standard" scheme, indexed by system colour number.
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

// Inline: drawing resolves a colour for every line, fill and text, mostly plain RGB or a
// system colour from the fixed table.
constexpr TColor ColorToRGB(TColor c) {
  if (IsSystemColor(c)) {
    const TColor index = c & ~clSystemColor;
    return index < std::size(detail::kSystemPalette) ? detail::kSystemPalette[index] : clBlack;
  }
  return c & 0x00FFFFFF;
}

}  // namespace tk

#pragma once
/// \file
/// The named colours, in one table: their values (TColor, see tk/Color.h) and the names that form
/// descriptions store. It lives with the component model, below the graphics layer, because the
/// form streams name colours; tk/Color.h takes its constants from it, so no value is written
/// twice.

#include <cstdint>
#include <string_view>

namespace tk {

/// A colour's value and the name form descriptions give it.
struct TColorName {
  std::uint32_t Value;    ///< the colour
  std::string_view Name;  ///< its name ("clRed")
};

/// System colours carry this bit and the index of the colour in the system palette.
inline constexpr std::uint32_t kSystemColorBit = 0x80000000;

/// Every named colour: the sixteen plain ones, then clNone, clDefault and the system colours.
inline constexpr TColorName kColorNames[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
    {kSystemColorBit | 0, "clScrollBar"},
    {kSystemColorBit | 1, "clBackground"},
    {kSystemColorBit | 2, "clActiveCaption"},
    {kSystemColorBit | 3, "clInactiveCaption"},
    {kSystemColorBit | 4, "clMenu"},
    {kSystemColorBit | 5, "clWindow"},
    {kSystemColorBit | 6, "clWindowFrame"},
    {kSystemColorBit | 7, "clMenuText"},
    {kSystemColorBit | 8, "clWindowText"},
    {kSystemColorBit | 9, "clCaptionText"},
    {kSystemColorBit | 10, "clActiveBorder"},
    {kSystemColorBit | 11, "clInactiveBorder"},
    {kSystemColorBit | 12, "clAppWorkSpace"},
    {kSystemColorBit | 13, "clHighlight"},
    {kSystemColorBit | 14, "clHighlightText"},
    {kSystemColorBit | 15, "clBtnFace"},
    {kSystemColorBit | 16, "clBtnShadow"},
    {kSystemColorBit | 17, "clGrayText"},
    {kSystemColorBit | 18, "clBtnText"},
    {kSystemColorBit | 19, "clInactiveCaptionText"},
    {kSystemColorBit | 20, "clBtnHighlight"},
    {kSystemColorBit | 21, "cl3DDkShadow"},
    {kSystemColorBit | 22, "cl3DLight"},
    {kSystemColorBit | 23, "clInfoText"},
    {kSystemColorBit | 24, "clInfoBk"},
};

/// The value of a named colour; used in constant expressions, where a name missing from the
/// table does not compile.
consteval std::uint32_t NamedColor(std::string_view name) {
  for (const TColorName& c : kColorNames)
    if (c.Name == name) return c.Value;
  throw "no colour of that name";
}

}  // namespace tk

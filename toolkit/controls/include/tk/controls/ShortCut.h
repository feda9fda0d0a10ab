#pragma once
// Menu shortcuts as the classic format stores them: a virtual key in the low byte plus modifier
// bits (scShift, scCtrl, scAlt), so that Ctrl+S is 0x4053.

#include <cstdint>
#include <string>

#include "tk/core/Messages.h"

namespace tk {

/// A key with modifiers packed in one integer, the way forms store `ShortCut`; 0 is no shortcut.
using TShortCut = std::uint16_t;
/// The Shift modifier bit of a TShortCut.
inline constexpr TShortCut scShift = 0x2000;
/// The Ctrl modifier bit of a TShortCut.
inline constexpr TShortCut scCtrl = 0x4000;
/// The Alt modifier bit of a TShortCut.
inline constexpr TShortCut scAlt = 0x8000;

/// Packs a virtual key and the Shift, Ctrl and Alt of `shift` (other flags are ignored).
TShortCut ShortCut(std::uint16_t key, TShiftState shift);
/// The text a menu item shows for its shortcut ("Ctrl+S", "Shift+Ctrl+F5", "Del"); "" for none.
std::string ShortCutToText(TShortCut shortCut);

}  // namespace tk

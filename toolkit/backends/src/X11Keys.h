#pragma once
// The X11 backend's keyboard translation, free of any connection: keysyms to the toolkit's
// virtual keys and to characters, and the X modifier state to shift flags.

#include <cstdint>
#include <string>
#include <string_view>

#include "tk/core/Messages.h"

namespace tk::x11 {

// The virtual key of a key event: `shifted` is the keysym the modifiers chose (XLookupString),
// `base` the key's unshifted keysym (index 0). 0 when the key has no virtual key of ours.
std::uint16_t VirtualKeyOf(unsigned long shifted, unsigned long base);

// The character a keysym types, 0 for keys that type none (function keys, modifiers,
// control characters). Covers Latin-1 and the Unicode keysyms (0x01000000 + code point).
char32_t CharacterOf(unsigned long keysym);

// The text an input method gave for a key press, without the control characters it also gives
// (Return, Tab, BackSpace, Escape, Delete): those keys arrive as keys, not as text. Malformed
// UTF-8 reads as U+FFFD.
std::string TypedText(std::string_view lookedUp);

// Shift, Ctrl and Alt from an X event's modifier state (ShiftMask, ControlMask, Mod1Mask).
TShiftState ShiftOf(unsigned int state);

}  // namespace tk::x11

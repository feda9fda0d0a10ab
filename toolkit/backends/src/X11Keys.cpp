/*
 * Translates X keysyms and modifier masks into the toolkit's virtual keys, characters and shift
 * flags, without a connection. VirtualKeyOf tries the keysym the modifiers chose, then the key's
 * base one, through one shared table. CharacterOf gives a keysym's character, and TypedText
 * filters what an input method gives.
 */
#include "X11Keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include "tk/core/Utf8.h"

namespace tk::x11 {

namespace {

// Both letter cases give the uppercase ASCII code as the virtual key (XK_b and XK_B both give
// 'B'); 0 means no virtual key.
std::uint16_t Named(unsigned long sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<std::uint16_t>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<std::uint16_t>('A' + (sym - XK_A));
  if (sym >= XK_0 && sym <= XK_9) return static_cast<std::uint16_t>('0' + (sym - XK_0));
  // The code relies on the F1 to F12 keysyms and virtual keys both running consecutively, so XK_F5
  // gives VK_F1 + 4.
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<std::uint16_t>(VK_F1 + (sym - XK_F1));
  switch (sym) {
    case XK_BackSpace:
      return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab:  // Shift+Tab
      return VK_TAB;
    case XK_Return:
    case XK_KP_Enter:
      return VK_RETURN;
    case XK_Escape:
      return VK_ESCAPE;
    case XK_space:
      return VK_SPACE;
    case XK_Prior:
    case XK_KP_Prior:
      return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next:
      return VK_NEXT;
    case XK_End:
    case XK_KP_End:
      return VK_END;
    case XK_Home:
    case XK_KP_Home:
      return VK_HOME;
    case XK_Left:
    case XK_KP_Left:
      return VK_LEFT;
    case XK_Up:
    case XK_KP_Up:
      return VK_UP;
    case XK_Right:
    case XK_KP_Right:
      return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down:
      return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert:
      return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete:
      return VK_DELETE;
    case XK_Shift_L:
    case XK_Shift_R:
      return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
      return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
      return VK_MENU;
    case XK_Menu:
      return VK_APPS;
    default:
      return 0;
  }
}

}  // namespace

std::uint16_t VirtualKeyOf(unsigned long shifted, unsigned long base) {
  // A keypad digit (Num Lock on) types its digit and is no arrow, although its base keysym is.
  if (shifted >= XK_KP_0 && shifted <= XK_KP_9) return 0;
  // A keypad arrow with Num Lock off is found here already: XK_KP_Left gives VK_LEFT.
  if (const std::uint16_t vk = Named(shifted)) return vk;
  // Shift+1 is "!", which has no key of its own: the key is still 1.
  return Named(base);
}

std::string TypedText(std::string_view lookedUp) {
  std::string out;
  for (std::size_t i = 0; i < lookedUp.size();) {
    const char32_t c = utf8::Next(lookedUp, i);
    // Drops C0 controls, DEL and the C1 range 0x80-0x9F, so "\ra" comes out as "a"; utf8::Next
    // moves i past each character.
    if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) out += utf8::Encode(c);
  }
  return out;
}

char32_t CharacterOf(unsigned long keysym) {
  // These keysyms equal their Latin-1 code points, e.g. XK_eacute is 0xE9.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
    return static_cast<char32_t>(keysym);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    return static_cast<char32_t>('0' + (keysym - XK_KP_0));
  switch (keysym) {
    case XK_KP_Decimal:
      return '.';
    case XK_KP_Separator:
      return ',';
    case XK_KP_Add:
      return '+';
    case XK_KP_Subtract:
      return '-';
    case XK_KP_Multiply:
      return '*';
    case XK_KP_Divide:
      return '/';
    case XK_KP_Space:
      return ' ';
    case XK_EuroSign:
      return 0x20AC;
    default:
      break;
  }
  // Unicode keysyms; control characters type nothing.
  if (keysym >= 0x01000100 && keysym <= 0x0110FFFF) {
    // Example: keysym 0x010020AC gives U+20AC; surrogate halves are not characters and type
    // nothing.
    const auto cp = static_cast<char32_t>(keysym - 0x01000000);
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return cp;
  }
  return 0;
}

TShiftState ShiftOf(unsigned int state) {
  std::uint8_t bits = 0;
  if (state & ShiftMask) bits |= ssShift;
  if (state & ControlMask) bits |= ssCtrl;
  // Mod1 is read as Alt; all other modifier bits are ignored.
  if (state & Mod1Mask) bits |= ssAlt;
  return TShiftState(bits);
}

}  // namespace tk::x11

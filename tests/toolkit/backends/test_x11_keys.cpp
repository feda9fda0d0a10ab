// The X11 backend's key translation: keysyms to virtual keys and characters, modifier states to
// shift flags.

#include <gtest/gtest.h>

// After GoogleTest: X.h defines None, a name GoogleTest uses.
#include <X11/X.h>
#include <X11/keysym.h>

#include "X11Keys.h"

namespace tk::x11 {
namespace {

struct KeyCase {
  unsigned long Shifted;
  unsigned long Base;
  std::uint16_t Expected;
};

TEST(X11Keys, VirtualKeysFromTheShiftedKeysymElseTheKeysBase) {
  const KeyCase cases[] = {
      {XK_a, XK_a, 'A'},
      {XK_A, XK_a, 'A'},       // Shift+A is still the A key
      {XK_exclam, XK_1, '1'},  // Shift+1 types "!" on the 1 key
      {XK_9, XK_9, '9'},
      {XK_ISO_Left_Tab, XK_Tab, VK_TAB},  // Shift+Tab
      {XK_Return, XK_Return, VK_RETURN},
      {XK_KP_Enter, XK_KP_Enter, VK_RETURN},
      {XK_KP_Left, XK_KP_Left, VK_LEFT},  // keypad with Num Lock off
      {XK_KP_4, XK_KP_Left, 0},           // Num Lock on: a digit, not an arrow
      {XK_KP_Delete, XK_KP_Delete, VK_DELETE},
      {XK_BackSpace, XK_BackSpace, VK_BACK},
      {XK_Escape, XK_Escape, VK_ESCAPE},
      {XK_space, XK_space, VK_SPACE},
      {XK_Prior, XK_Prior, VK_PRIOR},
      {XK_Next, XK_Next, VK_NEXT},
      {XK_Home, XK_Home, VK_HOME},
      {XK_End, XK_End, VK_END},
      {XK_Insert, XK_Insert, VK_INSERT},
      {XK_Up, XK_Up, VK_UP},
      {XK_Down, XK_Down, VK_DOWN},
      {XK_Right, XK_Right, VK_RIGHT},
      {XK_F1, XK_F1, VK_F1},
      {XK_F4, XK_F4, VK_F4},
      {XK_F10, XK_F10, VK_F10},
      {XK_F12, XK_F12, VK_F1 + 11},
      {XK_Shift_R, XK_Shift_R, VK_SHIFT},
      {XK_Control_L, XK_Control_L, VK_CONTROL},
      {XK_Alt_L, XK_Alt_L, VK_MENU},
      {XK_Meta_L, XK_Alt_L, VK_MENU},  // Shift+Alt on many keymaps
      {XK_Menu, XK_Menu, VK_APPS},
      {XK_eacute, XK_eacute, 0},  // types a character, has no key of ours
      {XK_F13, XK_F13, 0},
      {NoSymbol, NoSymbol, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(VirtualKeyOf(c.Shifted, c.Base), c.Expected)
        << "shifted 0x" << std::hex << c.Shifted << " base 0x" << c.Base;
}

TEST(X11Keys, CharactersOfKeysyms) {
  const std::pair<unsigned long, char32_t> cases[] = {
      {XK_a, U'a'},
      {XK_A, U'A'},
      {XK_space, U' '},
      {XK_asciitilde, U'~'},
      {XK_nobreakspace, U'\u00A0'},
      {XK_eacute, U'é'},
      {XK_ydiaeresis, U'ÿ'},
      {XK_KP_5, U'5'},
      {XK_KP_Decimal, U'.'},
      {XK_KP_Subtract, U'-'},
      {XK_EuroSign, U'€'},
      {0x01000416, U'Ж'},  // a Unicode keysym (xdotool types through these)
      {0x0101F600, U'😀'},
      {0x0100D800, 0},  // a surrogate is no character
      {0x01000009, 0},  // a control character
      {XK_Return, 0},
      {XK_BackSpace, 0},
      {XK_Tab, 0},
      {XK_Delete, 0},
      {XK_F1, 0},
      {XK_Shift_L, 0},
      {XK_Left, 0},
  };
  for (const auto& [keysym, expected] : cases)
    EXPECT_EQ(CharacterOf(keysym), expected) << "keysym 0x" << std::hex << keysym;
}

TEST(X11Keys, TypedTextKeepsPrintableTextAndDropsControlCharacters) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a", "a"},
      {"é", "é"},
      {"€", "€"},
      {"😀", "😀"},
      {"ab c", "ab c"},          // a server's commit of several characters
      {"\r", ""},                // Return
      {"\t", ""},                // Tab
      {"\b", ""},                // BackSpace
      {"\x1b", ""},              // Escape
      {"\x7f", ""},              // Delete
      {"\xc2\x85", ""},          // a C1 control (NEL)
      {"\xc2\xa0", "\xc2\xa0"},  // no-break space is text
      {"a\rb", "ab"},
      {"\xff", "\xef\xbf\xbd"},  // malformed UTF-8
      {"", ""},
  };
  for (const auto& [looked, expected] : cases) EXPECT_EQ(TypedText(looked), expected) << looked;
}

TEST(X11Keys, ShiftFlagsFromTheModifierState) {
  EXPECT_EQ(ShiftOf(0), TShiftState());
  EXPECT_EQ(ShiftOf(ShiftMask), TShiftState({ssShift}));
  EXPECT_EQ(ShiftOf(ControlMask), TShiftState({ssCtrl}));
  EXPECT_EQ(ShiftOf(Mod1Mask), TShiftState({ssAlt}));
  EXPECT_EQ(ShiftOf(ShiftMask | ControlMask | Mod1Mask), TShiftState({ssShift, ssCtrl, ssAlt}));
  // Caps Lock, Num Lock (Mod2), the logo key (Mod4) and held buttons are none of them.
  EXPECT_EQ(ShiftOf(LockMask | Mod2Mask | Mod4Mask | Button1Mask), TShiftState());
}

}  // namespace
}  // namespace tk::x11

/*
 * Packs a key and a shift state into a shortcut value and turns such a value back into text such
 * as "Shift+Ctrl+F5": the key sits in the low byte, and the modifier flags are or-ed in beside it.
 */
#include "tk/controls/ShortCut.h"

#include "tk/core/Messages.h"

namespace tk {

TShortCut ShortCut(std::uint16_t key, TShiftState shift) {
  // Only the low 8 bits of the key are kept.
  TShortCut result = key & 0xFF;
  if (shift.Contains(ssShift)) result |= scShift;
  if (shift.Contains(ssCtrl)) result |= scCtrl;
  if (shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

namespace {

// The classic names of the keys that are not a letter, digit or function key.
std::string KeyName(std::uint16_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::string(1, static_cast<char>(key));
  // Covers F1 through F24; e.g. VK_F1 + 4 gives "F5".
  if (key >= VK_F1 && key < VK_F1 + 24) return "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_BACK:
      return "BkSp";
    case VK_TAB:
      return "Tab";
    case VK_RETURN:
      return "Enter";
    case VK_ESCAPE:
      return "Esc";
    case VK_SPACE:
      return "Space";
    case VK_PRIOR:
      return "PgUp";
    case VK_NEXT:
      return "PgDn";
    case VK_END:
      return "End";
    case VK_HOME:
      return "Home";
    case VK_LEFT:
      return "Left";
    case VK_UP:
      return "Up";
    case VK_RIGHT:
      return "Right";
    case VK_DOWN:
      return "Down";
    case VK_INSERT:
      return "Ins";
    case VK_DELETE:
      return "Del";
    default:
      return {};
  }
}

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  const std::string name = KeyName(shortCut & 0xFF);
  // A key with no name gives empty text, whatever modifiers are set.
  if (name.empty()) return {};
  std::string text;
  // Modifiers are always written in the order Shift, Ctrl, Alt.
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + name;
}

}  // namespace tk

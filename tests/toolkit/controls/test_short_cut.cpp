// Shortcuts: their text in the classic names and modifier order, and their numbers.

#include <gtest/gtest.h>

#include "tk/controls/ShortCut.h"
#include "tk/window/Window.h"

using namespace tk;

namespace {

// Checks the text of shortcuts (Shift before Ctrl, short key names such as Del, BkSp and Enter,
// empty text for zero or for a key without a name) and the number a shortcut sums to.
TEST(ShortCutText, ClassicNamesAndModifierOrder) {
  struct {
    TShortCut Keys;
    const char* Text;
  } const cases[] = {
      {scCtrl + 'S', "Ctrl+S"},
      {scShift + scCtrl + VK_F1 + 4, "Shift+Ctrl+F5"},
      {VK_DELETE, "Del"},
      {scAlt + VK_BACK, "Alt+BkSp"},
      {scCtrl + VK_RETURN, "Ctrl+Enter"},
      {scCtrl + '1', "Ctrl+1"},
      {0, ""},
      {scCtrl + 0x07, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.Keys), c.Text) << c.Keys;
  // ssLeft adds nothing to the shortcut; only Ctrl and Shift reach the sum.
  EXPECT_EQ(ShortCut('S', {ssCtrl, ssShift, ssLeft}), scCtrl + scShift + 'S');
  // Pins the sum to a fixed number.
  EXPECT_EQ(scCtrl + 'S', 0x4053);
}

}  // namespace

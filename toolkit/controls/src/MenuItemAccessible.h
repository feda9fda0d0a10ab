#pragma once
// How a menu item shows to assistive technology, for each window that shows menu items (the
// popup menu's window, the menu bar): one part of that window per item.

#include "tk/controls/PopupMenu.h"
#include "tk/window/Accessible.h"

namespace tk {

// A separator line, or an item named by its caption as shown, with the action "click" and
// insensitive while disabled.
TAccessiblePart DescribeMenuItem(const TMenuItem& item);

}  // namespace tk

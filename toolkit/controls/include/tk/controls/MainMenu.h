#pragma once
// A form's menu bar: the form whose Menu it is shows its first-level items in a bar along its
// top; each opens its sub-items as a drop-down menu. Alt alone (or F10) selects the bar, Alt with
// an item's accelerator opens that item, and the items' ShortCut keys run them anywhere on the
// form before the focused control sees the key.

#include "tk/controls/PopupMenu.h"

namespace tk {

/// The menu a form shows as its menu bar (the form's published `Menu`); streamed with its items
/// as child objects and with its designer place as Left and Top.
class TMainMenu : public TMenu {
 public:
  /// An empty main menu; set it as a form's Menu to show it.
  explicit TMainMenu(TComponent* owner);

  /// The class information: the stored designer place of every menu.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace tk

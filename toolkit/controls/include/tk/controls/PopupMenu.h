#pragma once
/// \file
/// A minimal classic popup menu: items with captions (a caption of "-" is a separator), enabled or
/// disabled, each with an OnClick. Popup shows it at a screen point as a raised box in its own
/// borderless stay-on-top window that never takes the focus; the pointer highlights the item under
/// it, a click on an enabled item closes the menu and runs the item's OnClick (from the message
/// queue, after the menu has closed), and a click outside or Escape closes it. Up, Down and Enter
/// work while it is open.

#include <memory>
#include <string>
#include <vector>

#include "tk/core/Component.h"
#include "tk/window/Control.h"

namespace tk {

class TWinControl;

/// One item of a popup menu: a caption, enabled or not, and an OnClick.
class TMenuItem : public TComponent {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  ///@{
  /// The text shown; "-" makes the item a separator line.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption) { FCaption = caption; }
  ///@}
  ///@{
  /// Whether the item can be chosen (default true); a disabled item is drawn greyed.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled) { FEnabled = enabled; }
  ///@}
  /// Whether the item is a separator.
  bool IsLine() const { return FCaption == "-"; }
  ///@{
  /// Runs when the item is chosen, after the menu has closed.
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent e) { FOnClick = std::move(e); }
  ///@}
  /// Runs OnClick (not for separators or disabled items).
  virtual void Click();

  /// Sub-items: the popup menu's root item holds its items. Added items are owned by this one.
  void Add(TMenuItem* item);
  ///@{
  /// The sub-items, in order.
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const { return FItems.at(static_cast<size_t>(index)); }
  ///@}
  /// Removes an item without freeing it.
  void Remove(TMenuItem* item);

 private:
  std::string FCaption;
  bool FEnabled = true;
  TNotifyEvent FOnClick;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParentItem = nullptr;
};

/// A popup menu (see the file description above); a control shows it on a right click when it is
/// the control's PopupMenu.
class TPopupMenu : public TComponent {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  /// The class information of TPopupMenu: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The root item, whose sub-items are the menu's items.
  TMenuItem* Items() const { return FItems; }
  /// A new item with the caption and handler, added at the end.
  TMenuItem* AddItem(const std::string& caption, TNotifyEvent onClick = {});
  /// Shows the menu with its top-left corner at the screen point (moved to stay on the screen).
  virtual void Popup(int x, int y);
  /// Closes the menu without choosing.
  void CloseMenu();
  /// Whether the menu is shown.
  bool IsOpen() const;
  /// The item under the pointer or chosen by the keyboard; -1 for none.
  int HighlightedIndex() const;
  /// The menu's window while it exists (for tests and screenshots); nullptr before the first
  /// Popup.
  TWinControl* MenuWindow() const;
  ///@{
  /// Called before the menu shows: the place to set the items' enabled states.
  const TNotifyEvent& OnPopup() const { return FOnPopup; }
  void SetOnPopup(TNotifyEvent e) { FOnPopup = std::move(e); }
  ///@}

  ///@{
  /// Where a form designer shows the menu (it has no place on the form at run time); forms store
  /// it as Left and Top, as the classic format does for every non-visual component.
  int DesignLeft() const { return FDesignLeft; }
  void SetDesignLeft(int v) { FDesignLeft = v; }
  int DesignTop() const { return FDesignTop; }
  void SetDesignTop(int v) { FDesignTop = v; }
  ///@}

 private:
  TMenuItem* FItems;
  int FDesignLeft = 0;
  int FDesignTop = 0;
  TWinControl* FWindow = nullptr;
  TNotifyEvent FOnPopup;
};

}  // namespace tk

#pragma once
/// \file
/// A minimal classic popup menu: items with captions (a caption of "-" is a separator), enabled or
/// disabled, each with an OnClick. Popup shows it at a screen point as a raised box in its own
/// borderless stay-on-top window that never takes the focus; the pointer highlights the item under
/// it, a click on an enabled item closes the menu and runs the item's OnClick (from the message
/// queue, after the menu has closed), and a click outside or Escape closes it. Up, Down and Enter
/// work while it is open. Items with sub-items open them as submenus to the side.

#include <memory>
#include <string>
#include <vector>

#include "tk/controls/ShortCut.h"
#include "tk/core/Component.h"
#include "tk/window/Control.h"

namespace tk {

class TWinControl;
class TMenu;

/// One item of a popup menu: a caption, enabled or not, and an OnClick.
class TMenuItem : public TComponent {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  /// The class information: Caption, Checked, Enabled, GroupIndex, RadioItem, ShortCut, OnClick.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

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
  /// Whether a check mark (or, for a RadioItem, a dot) is drawn beside the caption; default
  /// false, stored when true. Checking a RadioItem unchecks its RadioItem siblings of the same
  /// GroupIndex.
  bool Checked() const { return FChecked; }
  /// Sets Checked; a checked RadioItem unchecks its group.
  void SetChecked(bool checked);
  /// The radio group of a RadioItem among its siblings; default 0, stored when not 0.
  int GroupIndex() const { return FGroupIndex; }
  /// Sets GroupIndex.
  void SetGroupIndex(int index) { FGroupIndex = index; }
  /// Whether the item is one of a group of exclusive choices (drawn with a dot when checked);
  /// default false, stored when true.
  bool RadioItem() const { return FRadioItem; }
  /// Sets RadioItem.
  void SetRadioItem(bool radio) { FRadioItem = radio; }
  /// The key that runs this item anywhere on its form (Ctrl+S is scCtrl + 'S'), drawn right of
  /// the caption; default 0 (none), stored as the classic integer when set.
  TShortCut ShortCut() const { return FShortCut; }
  /// Sets ShortCut.
  void SetShortCut(TShortCut shortCut) { FShortCut = shortCut; }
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
  /// The item this one is a sub-item of; nullptr for a menu's root item.
  TMenuItem* Parent() const { return FParentItem; }
  /// The enabled item with this shortcut among the sub-items at any depth (only under enabled
  /// items), or nullptr.
  TMenuItem* FindShortCut(TShortCut shortCut) const;

  /// Streamed as a child of its parent item, or of its menu at the first level.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

 private:
  friend class TMenu;
  std::string FCaption;
  bool FEnabled = true;
  bool FChecked = false;
  bool FRadioItem = false;
  int FGroupIndex = 0;
  TShortCut FShortCut = 0;
  // The menu whose root item this is; nullptr for every other item.
  TMenu* FMenu = nullptr;
  TNotifyEvent FOnClick;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParentItem = nullptr;
};

/// What popup and main menus share: the root item that holds the items, and the designer place
/// that forms store as Left and Top.
class TMenu : public TComponent {
 public:
  /// A menu with an empty root item.
  explicit TMenu(TComponent* owner);

  /// The class information of the abstract base (published Left and Top); not creatable.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The root item whose sub-items are the menu's items.
  TMenuItem* Items() const { return FItems; }
  /// A new item with the caption and handler, added at the end.
  TMenuItem* AddItem(const std::string& caption, TNotifyEvent onClick = {});
  /// Runs the OnClick of the enabled item whose ShortCut is the key with `shift`; false when no
  /// item has it.
  bool IsShortCut(std::uint16_t key, TShiftState shift);
  /// Stores the first-level items that `root` owns, as the children of the menu.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

  /// Where a form designer shows the menu (it has no place on the form at run time); forms store
  /// it as Left and Top, as the classic format does for every non-visual component.
  /// The designer place's left, stored as Left (always).
  int DesignLeft() const { return FDesignLeft; }
  /// Sets DesignLeft (Left in forms).
  void SetDesignLeft(int v) { FDesignLeft = v; }
  /// The designer place's top, stored as Top (always).
  int DesignTop() const { return FDesignTop; }
  /// Sets DesignTop (Top in forms).
  void SetDesignTop(int v) { FDesignTop = v; }

 private:
  TMenuItem* FItems;
  int FDesignLeft = 0;
  int FDesignTop = 0;
};

/// A popup menu (see the file description above); a control shows it on a right click when it is
/// the control's PopupMenu.
class TPopupMenu : public TMenu {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  /// The class information of TPopupMenu: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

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

 private:
  TWinControl* FWindow = nullptr;
  TNotifyEvent FOnPopup;
};

}  // namespace tk

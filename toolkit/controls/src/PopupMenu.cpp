/*
 * Holds the menu item tree, the menu that owns its root, and the popup menu that shows that tree
 * in a window. Items link to their parent through FParentItem and hold children in FItems; Add and
 * Remove keep both sides in step, and destruction unlinks in both directions. TMenu creates a
 * hidden root item whose FMenu points back to the menu, so top-level items report the menu as
 * their parent. TPopupMenu creates its menu window on the first Popup and keeps it until it is
 * destroyed. TControl::SetPopupMenu links a control to such a menu through free notification.
 */
#include "tk/controls/PopupMenu.h"
#include "tk/core/ComponentTracker.h"

#include <algorithm>

#include "MenuWindow.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/Exceptions.h"
#include "tk/window/Window.h"

namespace tk {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Items owned elsewhere only leave; owned ones are freed with their owner (this item).
  for (TMenuItem* item : FItems) item->FParentItem = nullptr;
  if (FParentItem) FParentItem->Remove(this);
}

const TClassInfo& TMenuItem::StaticClass() {
  using T = TMenuItem;
  static const TClassInfo info(
      "TMenuItem", &TComponent::StaticClass(),
      [](TComponent* owner) { return new TMenuItem(owner); },
      TPropertyList<T>()
          .String("Caption", &T::Caption, &T::SetCaption)
          .Boolean("Checked", &T::Checked, &T::SetChecked, false)
          .Boolean("Enabled", &T::Enabled, &T::SetEnabled, true)
          .Integer("GroupIndex", &T::GroupIndex, &T::SetGroupIndex, 0)
          .Boolean("RadioItem", &T::RadioItem, &T::SetRadioItem, false)
          .Integer("ShortCut", &T::ShortCut, &T::SetShortCut, 0)
          .Event("OnClick")
          .Take());
  return info;
}

void TMenuItem::SetChecked(bool checked) {
  FChecked = checked;
  // Unchecking never touches the siblings. Checking a radio item clears only those siblings that
  // are radio items with the same GroupIndex. They are written directly, not through SetChecked,
  // so the loop does not recurse.
  if (!checked || !FRadioItem || !FParentItem) return;
  for (TMenuItem* sibling : FParentItem->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
      sibling->FChecked = false;
}

// Searches depth first and returns the first match. A disabled item or a line is skipped together
// with its whole submenu. A zero shortcut means none, so it never matches.
TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) const {
  if (shortCut == 0) return nullptr;
  for (TMenuItem* item : FItems) {
    if (!item->FEnabled || item->IsLine()) continue;
    if (item->FShortCut == shortCut) return item;
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}

TComponent* TMenuItem::GetParentComponent() const {
  if (!FParentItem) return nullptr;
  // An item directly under a menu's hidden root reports the menu itself.
  if (FParentItem->FMenu) return FParentItem->FMenu;
  return FParentItem;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  // A null parent is ignored. Any parent that is neither an item nor a menu throws.
  if (auto* item = dynamic_cast<TMenuItem*>(parent))
    item->Add(this);
  else if (auto* menu = dynamic_cast<TMenu*>(parent))
    menu->Items()->Add(this);
  else if (parent)
    throw EComponentError(parent->ClassName() + " cannot hold menu items");
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // Walks a copy, because `proc` may add or remove items. Only items owned by `root` are reported.
  for (TMenuItem* item : std::vector<TMenuItem*>(FItems))
    if (item->Owner() == root) proc(item);
}

void TMenuItem::Click() {
  if (!FEnabled || IsLine()) return;
  if (FOnClick) FOnClick(this);
}

void TMenuItem::Add(TMenuItem* item) {
  // Adding an item to its current parent does nothing. Otherwise the item first leaves its old
  // parent. An item without an owner is taken over by this one.
  if (!item || item->FParentItem == this) return;
  if (item->FParentItem) item->FParentItem->Remove(item);
  FItems.push_back(item);
  item->FParentItem = this;
  if (!item->Owner()) InsertComponent(item);
}

void TMenuItem::Remove(TMenuItem* item) {
  // Clears the back pointer only if it still names this item, so removing a stranger leaves that
  // item's parent alone.
  std::erase(FItems, item);
  if (item && item->FParentItem == this) item->FParentItem = nullptr;
}

const TClassInfo& TMenu::StaticClass() {
  using T = TMenu;
  // Left and Top are stored whatever their value.
  static const TClassInfo info("TMenu", &TComponent::StaticClass(), {},
                               TPropertyList<T>()
                                   .Integer("Left", &T::DesignLeft, &T::SetDesignLeft)
                                   .StoredIf([](const TObject&) { return true; })
                                   .Integer("Top", &T::DesignTop, &T::SetDesignTop)
                                   .StoredIf([](const TObject&) { return true; })
                                   .Take());
  return info;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) {
  FItems->FMenu = this;
}

TMenuItem* TMenu::AddItem(const std::string& caption, TNotifyEvent onClick) {
  // New items are owned by the root item.
  auto* item = new TMenuItem(FItems);
  item->SetCaption(caption);
  item->SetOnClick(std::move(onClick));
  FItems->Add(item);
  return item;
}

bool TMenu::IsShortCut(std::uint16_t key, TShiftState shift) {
  // Returns true whenever an enabled item carries the shortcut; the click itself may do nothing if
  // the item has no handler.
  TMenuItem* item = FItems->FindShortCut(tk::ShortCut(key, shift));
  if (!item) return false;
  item->Click();
  return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  FItems->GetChildren(proc, root);
}

const TClassInfo& TPopupMenu::StaticClass() {
  using T = TPopupMenu;
  static const TClassInfo info(
      "TPopupMenu", &TMenu::StaticClass(), [](TComponent* owner) { return new TPopupMenu(owner); },
      TPropertyList<T>().Event("OnPopup").Take());
  return info;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
  delete FWindow;
  FWindow = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup may free the menu, so nothing is touched afterwards if it did.
  TComponentTracker alive(this);
  if (FOnPopup) FOnPopup(this);
  if (alive.Deleted()) return;
  if (!FWindow) FWindow = new TMenuWindow(Items());
  static_cast<TMenuWindow*>(FWindow)->Open({x, y});
}

void TPopupMenu::CloseMenu() {
  if (FWindow) static_cast<TMenuWindow*>(FWindow)->Close();
}

bool TPopupMenu::IsOpen() const {
  return FWindow && FWindow->Visible();
}

int TPopupMenu::HighlightedIndex() const {
  return FWindow ? static_cast<TMenuWindow*>(FWindow)->Highlighted() : -1;
}

TWinControl* TPopupMenu::MenuWindow() const {
  return FWindow;
}

// TControl's writer lives here, where the menu is a complete type.
void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == FPopupMenu) return;
  // The old menu no longer needs to notify this control once it is replaced.
  if (FPopupMenuComponent) FPopupMenuComponent->RemoveFreeNotification(this);
  FPopupMenu = menu;
  FPopupMenuComponent = menu;
  // Registers this control so that it hears when the menu is freed.
  if (menu) menu->FreeNotification(this);
}

}  // namespace tk

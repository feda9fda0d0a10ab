#include "tk/controls/PopupMenu.h"
#include "tk/core/ComponentTracker.h"

#include <algorithm>

#include "MenuWindow.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/Window.h"

namespace tk {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Items owned elsewhere only leave; owned ones are freed with their owner (this item).
  for (TMenuItem* item : FItems) item->FParentItem = nullptr;
  if (FParentItem) FParentItem->Remove(this);
}

void TMenuItem::Click() {
  if (!FEnabled || IsLine()) return;
  if (FOnClick) FOnClick(this);
}

void TMenuItem::Add(TMenuItem* item) {
  if (!item || item->FParentItem == this) return;
  if (item->FParentItem) item->FParentItem->Remove(item);
  FItems.push_back(item);
  item->FParentItem = this;
  if (!item->Owner()) InsertComponent(item);
}

void TMenuItem::Remove(TMenuItem* item) {
  std::erase(FItems, item);
  if (item && item->FParentItem == this) item->FParentItem = nullptr;
}

const TClassInfo& TPopupMenu::StaticClass() {
  using T = TPopupMenu;
  static const TClassInfo info(
      "TPopupMenu", &TComponent::StaticClass(),
      [](TComponent* owner) { return new TPopupMenu(owner); },
      TPropertyList<T>()
          .Integer("Left", &T::DesignLeft, &T::SetDesignLeft)
          .StoredIf([](const TObject&) { return true; })
          .Integer("Top", &T::DesignTop, &T::SetDesignTop)
          .StoredIf([](const TObject&) { return true; })
          .Event("OnPopup")
          .Take());
  return info;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) {}

TPopupMenu::~TPopupMenu() {
  delete FWindow;
  FWindow = nullptr;
}

TMenuItem* TPopupMenu::AddItem(const std::string& caption, TNotifyEvent onClick) {
  auto* item = new TMenuItem(FItems);
  item->SetCaption(caption);
  item->SetOnClick(std::move(onClick));
  FItems->Add(item);
  return item;
}

void TPopupMenu::Popup(int x, int y) {
  TComponentTracker alive(this);
  if (FOnPopup) FOnPopup(this);
  if (alive.Deleted()) return;
  if (!FWindow) FWindow = new TMenuWindow(*this);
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
  if (FPopupMenuComponent) FPopupMenuComponent->RemoveFreeNotification(this);
  FPopupMenu = menu;
  FPopupMenuComponent = menu;
  if (menu) menu->FreeNotification(this);
}

}  // namespace tk

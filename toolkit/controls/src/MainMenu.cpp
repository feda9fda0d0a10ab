#include "tk/controls/MainMenu.h"

#include "MenuBar.h"
#include "tk/controls/Form.h"
#include "tk/core/ClassInfo.h"

namespace tk {

const TClassInfo& TMainMenu::StaticClass() {
  static const TClassInfo info("TMainMenu", &TMenu::StaticClass(),
                               [](TComponent* owner) { return new TMainMenu(owner); });
  return info;
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

// The form's menu writer lives here, with the bar it builds.
void TForm::SetMenu(TMainMenu* menu) {
  if (menu == FMenu) return;
  if (FMenu) FMenu->RemoveFreeNotification(this);
  delete FMenuBar;
  FMenuBar = nullptr;
  FMenu = menu;
  // The bar is non-client: the window grows or shrinks by it and the client area keeps its size.
  if (!HasState(csDestroying)) SetMenuBandHeight(menu ? TMenuBar::kBarHeight : 0);
  if (!menu) return;
  menu->FreeNotification(this);
  FMenuBar = new TMenuBar(*this, *menu);
}

TWinControl* TForm::MenuBar() const {
  return FMenuBar;
}

bool TForm::IsShortCut(std::uint16_t key, TShiftState shift) {
  if (!FMenuBar || !Enabled()) return false;
  if ((key == VK_MENU && shift.Bits() == 0) || (key == VK_F10 && shift.Bits() == 0)) {
    FMenuBar->MenuKey();
    return true;
  }
  return FMenu->IsShortCut(key, shift);
}

bool TForm::DialogKey(std::uint16_t key, TShiftState shift) {
  // The controls' own accelerators come first, then the menu bar's.
  if (TCustomControl::DialogKey(key, shift)) return true;
  return FMenuBar && shift.Contains(ssAlt) && FMenuBar->Accelerator(key);
}

void TForm::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FMenu) {
    // The bar is gone with its menu; the menu is on its way out and is not told.
    delete FMenuBar;
    FMenuBar = nullptr;
    FMenu = nullptr;
    if (!HasState(csDestroying)) SetMenuBandHeight(0);
  }
}

}  // namespace tk

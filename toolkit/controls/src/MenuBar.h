#pragma once
// The bar a form shows for its main menu: the first-level items in a row in the classic look,
// each dropping its sub-items down in a menu window. It never takes the focus; while the user
// works in the menu (Alt alone, or an item dropped) it holds the keyboard capture.

#include "MenuWindow.h"
#include "tk/controls/CustomControl.h"
#include "tk/controls/MainMenu.h"

namespace tk {

class TForm;

class TMenuBar final : public TCustomControl, private TMenuHost {
 public:
  TMenuBar(TForm& form, TMainMenu& menu);
  ~TMenuBar() override;

  // The classic bar height and the room left and right of each caption.
  static constexpr int kBarHeight = 19;
  static constexpr int kItemPadding = 6;

  // The bar item rectangle in client coordinates.
  TRect ItemRect(int index) const;
  int Selected() const { return FSelected; }
  bool Dropped() const;
  // Alt alone or F10: selects the first item, or leaves the menu when it is being used.
  void MenuKey();
  // Alt with a letter or digit: drops the item whose accelerator it is; false for none.
  bool Accelerator(std::uint16_t key);
  // The window of the dropped menu, or nullptr.
  TMenuWindow* DropWindow() const { return FWindow; }

  void Dispatch(TMessage& message) override;

  // Assistive technology sees a menu bar whose first-level items are its parts; an item's
  // action drops its menu (or closes it when it is the one dropped).
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::MenuBar; }
  int AccessiblePartCount() const override { return Count(); }
  TAccessiblePart AccessiblePartInfo(int part) const override;
  TRect AccessiblePartRect(int part) const override { return ItemRect(part); }
  bool DoAccessiblePartAction(int part) override;

 protected:
  void Paint() override;
  void MouseLeave() override;

 private:
  int Count() const;
  TMenuItem* Item(int index) const;
  int ItemAt(TPoint client) const;
  void DropDown(int index, bool selectFirst);
  void CloseDrop();
  void Leave();
  void Select(int index);
  void MenuSideways(int direction) override;
  bool MenuPointerOutside(TPoint screen, bool press) override;
  void MenuClosed(bool escaped) override;

  TMainMenu& FMenu;
  TMenuWindow* FWindow = nullptr;
  int FSelected = -1;
  int FHot = -1;
  // The bar holds the keyboard with an item selected and nothing dropped.
  bool FKeyMode = false;
};

}  // namespace tk

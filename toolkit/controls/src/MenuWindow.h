#pragma once
// The window of an open menu: lays out, paints and tracks the sub-items of one menu item. It
// holds the mouse capture and the keyboard while open, so that a click anywhere reaches it; an
// item with sub-items opens them in a window of its own to the side, which takes the captures
// until it closes again. A menu dropped from a menu bar reports to the bar (its host) what
// happens beyond its windows.

#include <memory>

#include "tk/controls/PopupMenu.h"
#include "tk/core/ComponentTracker.h"
#include "tk/window/WinControl.h"

namespace tk {

// What a menu dropped from a menu bar tells the bar.
class TMenuHost {
 public:
  // Left on the first level, or Right on an item without sub-items: the next menu of the bar.
  virtual void MenuSideways(int direction) = 0;
  // The pointer moved or was pressed outside every open menu window: true when the host takes
  // it (an item of the bar), else a press closes the menu.
  virtual bool MenuPointerOutside(TPoint screen, bool press) = 0;
  // The menu closed: by Escape on its first level (the bar keeps the keyboard), or otherwise.
  virtual void MenuClosed(bool escaped) = 0;

 protected:
  ~TMenuHost() = default;
};

class TMenuWindow final : public TWinControl {
 public:
  // Shows the sub-items of `items`; a submenu window has the window it opens from as `parent`.
  explicit TMenuWindow(TMenuItem* items, TMenuHost* host = nullptr, TMenuWindow* parent = nullptr);
  ~TMenuWindow() override;

  void SetItems(TMenuItem* items) { FItems = items; }
  // Opens at the screen point (moved to stay on the screen); `selectFirst` highlights the first
  // item, as opening by the keyboard does.
  void Open(TPoint screen, bool selectFirst = false);
  // Closes this window and its submenus.
  void Close();
  // Closes the whole chain, from its first window.
  void CloseAll();
  int Highlighted() const { return FHighlighted; }
  // The open submenu's window, or nullptr.
  TMenuWindow* OpenSubMenu() const;
  // The item rectangle in client coordinates.
  TRect ItemRect(int index) const;

  bool IsShortCut(std::uint16_t key, TShiftState shift) override;
  // CM_MENUCHOSEN, posted by handle; everything else comes through the hooks below.
  void Dispatch(TMessage& message) override;

  // A menu whose items are its parts; the highlighted one is selected, "click" chooses one.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Menu; }
  int AccessiblePartCount() const override;
  TAccessiblePart AccessiblePartInfo(int part) const override;
  TRect AccessiblePartRect(int part) const override { return ItemRect(part); }
  bool DoAccessiblePartAction(int part) override;

  // Classic menu metrics: the raised edge and a pixel of room, the room for a check mark on the
  // left and for the submenu arrow on the right, separator height, the gap before a shortcut.
  static constexpr int kFrame = 3;
  static constexpr int kLeftRoom = 17;
  static constexpr int kRightRoom = 17;
  static constexpr int kSeparatorHeight = 9;
  static constexpr int kShortCutGap = 12;

 protected:
  void CreateParams(TCreateParams& params) override;
  void PaintWindow(TCanvas& canvas) override;
  void EraseBackground(TCanvas& canvas) override;
  void CaptureLost() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  // Moves hover the chain's windows; a press outside closes the menu (and goes nowhere else, unless
  // the bar takes it); a release on an item chooses it.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The menu keys (KeyDownInMenu); no key goes further.
  void KeyDown(std::uint16_t& key, TShiftState shift) override;

 private:
  int ItemHeight() const;
  int ItemAt(TPoint client) const;
  TMenuItem* Item(int index) const;
  bool Selectable(int index) const;
  bool Opens(int index) const;
  void SetHighlighted(int index);
  void Step(int direction);
  void Choose(int index);
  void OpenSub(int index, bool selectFirst);
  void CloseSub();
  void TakeCaptures();
  TMenuWindow& Root();
  // The open window of this chain (this one or a parent) under a screen point, or nullptr.
  TMenuWindow* WindowAt(TPoint screen);
  void HoverAt(TPoint screen);
  void KeyDownInMenu(std::uint16_t key);
  void PaintItem(TCanvas& canvas, int index, int textHeight);

  TMenuItem* FItems;
  TMenuHost* FHost;
  TMenuWindow* FParentWindow;
  TMenuWindow* FSub = nullptr;
  int FSubIndex = -1;
  int FHighlighted = -1;
  // The chosen item, watched until its OnClick runs from the queue.
  std::unique_ptr<TComponentTracker> FChosen;
};

// Posted to the first menu window to run the chosen item's OnClick once the menu is closed.
inline constexpr std::uint32_t CM_MENUCHOSEN = CM_BASE + 0x120;

}  // namespace tk

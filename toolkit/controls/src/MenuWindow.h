#pragma once
// The window of an open popup menu: lays out, paints and tracks the items of its menu. It holds
// the mouse capture and the keyboard while open, so that a click anywhere reaches it.

#include "tk/controls/PopupMenu.h"
#include "tk/window/WinControl.h"

namespace tk {

class TMenuWindow final : public TWinControl {
 public:
  explicit TMenuWindow(TPopupMenu& menu);

  void Open(TPoint screen);
  void Close();
  int Highlighted() const { return FHighlighted; }
  // The item rectangle in client coordinates.
  TRect ItemRect(int index) const;

  // CM_MENUCHOSEN, posted by handle; everything else comes through the hooks below.
  void Dispatch(TMessage& message) override;

  // Classic menu metrics: the raised edge and a pixel of room, the room for a check mark on the
  // left and for the submenu arrow on the right, separator height.
  static constexpr int kFrame = 3;
  static constexpr int kLeftRoom = 17;
  static constexpr int kRightRoom = 17;
  static constexpr int kSeparatorHeight = 9;

 protected:
  void CreateParams(TCreateParams& params) override;
  void PaintWindow(TCanvas& canvas) override;
  void EraseBackground(TCanvas& canvas) override;
  void CaptureLost() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  // A press outside closes the menu (and goes nowhere else); a release on an item chooses it.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // Up and Down move the highlight, Enter and Space choose, Escape closes; no key goes further.
  void KeyDown(std::uint16_t& key, TShiftState shift) override;

 private:
  int ItemHeight() const;
  int ItemAt(TPoint client) const;
  void SetHighlighted(int index);
  void Step(int direction);
  void Choose(int index);
  bool Selectable(int index) const;

  TPopupMenu& FMenu;
  int FHighlighted = -1;
};

// Posted to the menu window to run a chosen item's OnClick once the menu is closed (WParam: the
// item's index).
inline constexpr std::uint32_t CM_MENUCHOSEN = CM_BASE + 0x120;

}  // namespace tk

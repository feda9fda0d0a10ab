#include "MenuWindow.h"

#include <algorithm>

#include "Frame3D.h"
#include "tk/graphics/Canvas.h"
#include "tk/window/Window.h"

namespace tk {

TMenuWindow::TMenuWindow(TPopupMenu& menu) : TWinControl(nullptr), FMenu(menu) {
  InitVisible(false);
  SetControlStyle(0);
  SetColor(clMenu);
  Font().SetColor(clMenuText);
}

void TMenuWindow::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Style = WS_POPUP | (Visible() ? WS_VISIBLE : 0u);
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
}

int TMenuWindow::ItemHeight() const {
  // The classic menu line: the text and 2 pixels above and below, at least 17.
  return std::max(17, Font().GetTextMetrics().tmHeight + 4);
}

TRect TMenuWindow::ItemRect(int index) const {
  int y = kFrame;
  const TMenuItem* items = FMenu.Items();
  for (int i = 0; i < items->Count(); ++i) {
    const int h = items->Items(i)->IsLine() ? kSeparatorHeight : ItemHeight();
    if (i == index) return {kFrame, y, Width() - kFrame, y + h};
    y += h;
  }
  return {};
}

int TMenuWindow::ItemAt(TPoint client) const {
  for (int i = 0; i < FMenu.Items()->Count(); ++i)
    if (ItemRect(i).Contains(client)) return i;
  return -1;
}

bool TMenuWindow::Selectable(int index) const {
  if (index < 0 || index >= FMenu.Items()->Count()) return false;
  return !FMenu.Items()->Items(index)->IsLine();
}

void TMenuWindow::Open(TPoint screen) {
  const TMenuItem* items = FMenu.Items();
  int width = 0;
  int height = 2 * kFrame;
  for (int i = 0; i < items->Count(); ++i) {
    const TMenuItem* item = items->Items(i);
    height += item->IsLine() ? kSeparatorHeight : ItemHeight();
    if (!item->IsLine()) width = std::max(width, Font().TextWidth(item->Caption()));
  }
  width += 2 * kFrame + kLeftRoom + kRightRoom;
  // On the screen: to the left of / above the point where it would run off.
  const TSize screenSize = GetScreenSize();
  int x = screen.X;
  int y = screen.Y;
  if (screenSize.cx > 0 && x + width > screenSize.cx) x = std::max(0, x - width);
  if (screenSize.cy > 0 && y + height > screenSize.cy) y = std::max(0, y - height);
  FHighlighted = -1;
  SetBounds(x, y, width, height);
  Show();
  HandleNeeded();
  Invalidate();
  SetMouseCapture(true);
  SetKeyboardCapture(this);
}

void TMenuWindow::Close() {
  if (GetKeyboardCapture() == this) SetKeyboardCapture(nullptr);
  if (MouseCapture()) SetMouseCapture(false);
  FHighlighted = -1;
  Hide();
}

void TMenuWindow::SetHighlighted(int index) {
  if (index == FHighlighted) return;
  FHighlighted = index;
  Invalidate();
}

void TMenuWindow::Step(int direction) {
  const int count = FMenu.Items()->Count();
  if (count == 0) return;
  int index = FHighlighted;
  for (int n = 0; n < count; ++n) {
    index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
    if (Selectable(index)) {
      SetHighlighted(index);
      return;
    }
  }
}

void TMenuWindow::Choose(int index) {
  const HWND handle = Handle();
  Close();
  if (!Selectable(index) || !FMenu.Items()->Items(index)->Enabled()) return;
  // The item runs from the queue, once the menu is closed and this handler has returned: its
  // OnClick may free the menu (and this window) with it.
  PostMessage(handle, CM_MENUCHOSEN, static_cast<WPARAM>(index), 0);
}

void TMenuWindow::CaptureLost() {
  // Another control took the pointer: the menu is done.
  if (Visible() && !MouseCapture()) Close();
}

void TMenuWindow::MouseMove(TShiftState, int x, int y) {
  const int index = ItemAt({x, y});
  // Off the menu the highlight stays where the keyboard or the pointer left it.
  if (index >= 0) SetHighlighted(Selectable(index) ? index : -1);
}

void TMenuWindow::MouseDown(TMouseButton, TShiftState, int x, int y) {
  if (!ClientRect().Contains({x, y})) Close();
}

void TMenuWindow::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (button == mbMiddle || !ClientRect().Contains({x, y})) return;
  const int index = ItemAt({x, y});
  if (Selectable(index) && FMenu.Items()->Items(index)->Enabled()) Choose(index);
}

void TMenuWindow::KeyDown(std::uint16_t& key, TShiftState) {
  switch (key) {
    case VK_UP:
      Step(-1);
      break;
    case VK_DOWN:
      Step(1);
      break;
    case VK_RETURN:
    case VK_SPACE:
      if (FHighlighted >= 0 && FMenu.Items()->Items(FHighlighted)->Enabled()) Choose(FHighlighted);
      break;
    case VK_ESCAPE:
      Close();
      break;
    default:
      break;
  }
  key = 0;
}

void TMenuWindow::Dispatch(TMessage& message) {
  if (message.Msg == CM_MENUCHOSEN) {
    const int index = static_cast<int>(message.WParam);
    if (index < FMenu.Items()->Count()) FMenu.Items()->Items(index)->Click();
    return;  // the click may have freed this window
  }
  TWinControl::Dispatch(message);
}

void TMenuWindow::EraseBackground(TCanvas& canvas) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clMenu);
  canvas.FillRect(ClientRect());
}

void TMenuWindow::PaintWindow(TCanvas& canvas) {
  TCanvasStateSaver saver(canvas);
  TRect r = ClientRect();
  // The raised edge: light outside top-left, dark shadow outside bottom-right; white and grey
  // inside.
  Frame3D(canvas, r, cl3DLight, cl3DDkShadow, 1);
  Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
  canvas.Font().Assign(Font());
  const int textHeight = canvas.TextHeight("Ag");
  for (int i = 0; i < FMenu.Items()->Count(); ++i) {
    const TMenuItem* item = FMenu.Items()->Items(i);
    const TRect ir = ItemRect(i);
    if (item->IsLine()) {
      const int y = ir.Top + kSeparatorHeight / 2 - 1;
      canvas.Pen().SetColor(clBtnShadow);
      canvas.MoveTo(ir.Left + 1, y);
      canvas.LineTo(ir.Right - 1, y);
      canvas.Pen().SetColor(clBtnHighlight);
      canvas.MoveTo(ir.Left + 1, y + 1);
      canvas.LineTo(ir.Right - 1, y + 1);
      continue;
    }
    const bool lit = i == FHighlighted;
    if (lit) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(clHighlight);
      canvas.FillRect(ir);
    }
    canvas.Brush().SetStyle(bsClear);
    const int tx = ir.Left + kLeftRoom;
    const int ty = ir.Top + (ir.Height() - textHeight) / 2;
    if (item->Enabled()) {
      canvas.Font().SetColor(lit ? clHighlightText : clMenuText);
      canvas.TextOut(tx, ty, item->Caption());
    } else if (lit) {
      canvas.Font().SetColor(clGrayText);
      canvas.TextOut(tx, ty, item->Caption());
    } else {
      // Embossed: a white copy one pixel down and right under the grey text.
      canvas.Font().SetColor(clBtnHighlight);
      canvas.TextOut(tx + 1, ty + 1, item->Caption());
      canvas.Font().SetColor(clBtnShadow);
      canvas.TextOut(tx, ty, item->Caption());
    }
  }
}

}  // namespace tk

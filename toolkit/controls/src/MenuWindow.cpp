#include "MenuWindow.h"

#include <algorithm>

#include "CaptionText.h"
#include "Frame3D.h"
#include "MenuItemAccessible.h"
#include "tk/graphics/Canvas.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

// The classic 7 x 7 check mark with its top-left corner at (x, y): a stroke three pixels high
// that falls for three columns and rises for four.
void DrawMenuCheck(TCanvas& canvas, int x, int y) {
  static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) canvas.FillRect({x + i, y + kTop[i], x + i + 1, y + kTop[i] + 3});
}

// A radio item's 6 x 6 round dot with its top-left corner at (x, y).
void DrawMenuDot(TCanvas& canvas, int x, int y) {
  static constexpr int kInset[6] = {2, 1, 0, 0, 1, 2};
  for (int i = 0; i < 6; ++i) canvas.FillRect({x + kInset[i], y + i, x + 6 - kInset[i], y + i + 1});
}

// The submenu arrow: a triangle 4 pixels wide and 7 high pointing right, top-left at (x, y).
void DrawSubMenuArrow(TCanvas& canvas, int x, int y) {
  for (int i = 0; i < 4; ++i) canvas.FillRect({x + i, y + i, x + i + 1, y + 7 - i});
}

}  // namespace

TMenuWindow::TMenuWindow(TMenuItem* items, TMenuHost* host, TMenuWindow* parent)
    : TWinControl(nullptr), FItems(items), FHost(host), FParentWindow(parent) {
  InitVisible(false);
  SetControlStyle(0);
  SetColor(clMenu);
  Font().SetColor(clMenuText);
}

TMenuWindow::~TMenuWindow() {
  delete FSub;
}

void TMenuWindow::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Style = WS_POPUP | (Visible() ? WS_VISIBLE : 0u);
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
}

TMenuItem* TMenuWindow::Item(int index) const {
  return FItems->Items(index);
}

int TMenuWindow::ItemHeight() const {
  // The classic menu line: the text and 2 pixels above and below, at least 17.
  return std::max(17, Font().GetTextMetrics().tmHeight + 4);
}

TRect TMenuWindow::ItemRect(int index) const {
  int y = kFrame;
  for (int i = 0; i < FItems->Count(); ++i) {
    const int h = Item(i)->IsLine() ? kSeparatorHeight : ItemHeight();
    if (i == index) return {kFrame, y, Width() - kFrame, y + h};
    y += h;
  }
  return {};
}

int TMenuWindow::ItemAt(TPoint client) const {
  for (int i = 0; i < FItems->Count(); ++i)
    if (ItemRect(i).Contains(client)) return i;
  return -1;
}

bool TMenuWindow::Selectable(int index) const {
  if (index < 0 || index >= FItems->Count()) return false;
  return !Item(index)->IsLine();
}

int TMenuWindow::AccessiblePartCount() const {
  return FItems->Count();
}

TAccessiblePart TMenuWindow::AccessiblePartInfo(int part) const {
  if (part < 0 || part >= AccessiblePartCount()) return {};
  TAccessiblePart info = DescribeMenuItem(*Item(part));
  info.Selectable = Selectable(part);
  info.Selected = part == FHighlighted;
  return info;
}

bool TMenuWindow::DoAccessiblePartAction(int part) {
  if (!Selectable(part) || !Item(part)->Enabled()) return false;
  Choose(part);
  return true;
}

bool TMenuWindow::Opens(int index) const {
  return Selectable(index) && Item(index)->Enabled() && Item(index)->Count() > 0;
}

void TMenuWindow::Open(TPoint screen, bool selectFirst) {
  int width = 0;
  int shortCutWidth = 0;
  int height = 2 * kFrame;
  for (int i = 0; i < FItems->Count(); ++i) {
    const TMenuItem* item = Item(i);
    height += item->IsLine() ? kSeparatorHeight : ItemHeight();
    if (item->IsLine()) continue;
    width = std::max(width, Font().TextWidth(ParseAccelerator(item->Caption()).Text));
    const std::string keys = ShortCutToText(item->ShortCut());
    if (!keys.empty()) shortCutWidth = std::max(shortCutWidth, Font().TextWidth(keys));
  }
  if (shortCutWidth > 0) width += kShortCutGap + shortCutWidth;
  width += 2 * kFrame + kLeftRoom + kRightRoom;
  // On the screen: to the left of / above the point where it would run off. A submenu that runs
  // off on the right opens to the left of its parent instead.
  const TSize screenSize = GetScreenSize();
  int x = screen.X;
  int y = screen.Y;
  if (screenSize.cx > 0 && x + width > screenSize.cx) {
    x = FParentWindow ? FParentWindow->Left() - width + kFrame : x - width;
    x = std::max(0, x);
  }
  if (screenSize.cy > 0 && y + height > screenSize.cy) y = std::max(0, screenSize.cy - height);
  FHighlighted = -1;
  SetBounds(x, y, width, height);
  Show();
  HandleNeeded();
  Invalidate();
  TakeCaptures();
  if (selectFirst) Step(1);
}

void TMenuWindow::TakeCaptures() {
  SetMouseCapture(true);
  SetKeyboardCapture(this);
}

void TMenuWindow::Close() {
  CloseSub();
  FHighlighted = -1;
  // Hidden first: giving up the capture then is not taken for another control taking it.
  Hide();
  if (GetKeyboardCapture() == this) SetKeyboardCapture(nullptr);
  if (MouseCapture()) SetMouseCapture(false);
}

void TMenuWindow::CloseAll() {
  Root().Close();
}

TMenuWindow& TMenuWindow::Root() {
  TMenuWindow* w = this;
  while (w->FParentWindow) w = w->FParentWindow;
  return *w;
}

TMenuWindow* TMenuWindow::OpenSubMenu() const {
  return FSub && FSub->Visible() ? FSub : nullptr;
}

void TMenuWindow::OpenSub(int index, bool selectFirst) {
  if (FSub && FSub->Visible() && FSubIndex == index) {
    if (selectFirst && FSub->FHighlighted < 0) FSub->Step(1);
    FSub->TakeCaptures();
    return;
  }
  CloseSub();
  if (!Opens(index)) return;
  SetHighlighted(index);
  if (!FSub) FSub = new TMenuWindow(Item(index), FHost, this);
  FSub->SetItems(Item(index));
  FSubIndex = index;
  const TRect r = ItemRect(index);
  const TPoint origin = ClientOrigin();
  FSub->Open({origin.X + r.Right - kFrame, origin.Y + r.Top - kFrame}, selectFirst);
}

void TMenuWindow::CloseSub() {
  if (!FSub || !FSub->Visible()) return;
  FSub->Close();
  FSubIndex = -1;
  if (Visible()) TakeCaptures();
}

void TMenuWindow::SetHighlighted(int index) {
  if (index == FHighlighted) return;
  FHighlighted = index;
  Invalidate();
}

void TMenuWindow::Step(int direction) {
  const int count = FItems->Count();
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
  if (!Selectable(index) || !Item(index)->Enabled()) return;
  if (Opens(index)) {
    OpenSub(index, true);
    return;
  }
  TMenuWindow& root = Root();
  root.FChosen = std::make_unique<TComponentTracker>(Item(index));
  const HWND handle = root.Handle();
  TMenuHost* host = FHost;
  root.Close();
  if (host) host->MenuClosed(false);
  // The item runs from the queue, once the menu is closed and this handler has returned: its
  // OnClick may free the menu (and this window) with it.
  PostMessage(handle, CM_MENUCHOSEN, 0, 0);
}

TMenuWindow* TMenuWindow::WindowAt(TPoint screen) {
  for (TMenuWindow* w = this; w; w = w->FParentWindow) {
    const TPoint o = w->ClientOrigin();
    if (w->Visible() && w->ClientRect().Contains({screen.X - o.X, screen.Y - o.Y})) return w;
  }
  return nullptr;
}

void TMenuWindow::HoverAt(TPoint screen) {
  const TPoint o = ClientOrigin();
  const int index = ItemAt({screen.X - o.X, screen.Y - o.Y});
  // Off the items the highlight stays where the keyboard or the pointer left it.
  if (index < 0) return;
  if (OpenSubMenu() && FSubIndex == index) {
    // Back on the item whose submenu is open: the submenu stays, without a highlight of its own.
    FSub->SetHighlighted(-1);
    FSub->CloseSub();
    SetHighlighted(index);
    return;
  }
  CloseSub();
  SetHighlighted(Selectable(index) ? index : -1);
  if (Opens(index)) OpenSub(index, false);
}

bool TMenuWindow::IsShortCut(std::uint16_t key, TShiftState shift) {
  // Alt alone leaves the menu, as on the classic desktop.
  if (key != VK_MENU || shift.Bits() != 0 || !Visible()) return false;
  TMenuHost* host = FHost;
  CloseAll();
  if (host) host->MenuClosed(false);
  return true;
}

void TMenuWindow::CaptureLost() {
  // Another control took the pointer (not a window of this menu): the menu is done.
  if (!Visible() || MouseCapture()) return;
  for (TMenuWindow* w = &Root(); w; w = w->OpenSubMenu())
    if (w->MouseCapture()) return;
  TMenuHost* host = FHost;
  CloseAll();
  if (host) host->MenuClosed(false);
}

void TMenuWindow::KeyDownInMenu(std::uint16_t key) {
  switch (key) {
    case VK_UP:
      Step(-1);
      return;
    case VK_DOWN:
      Step(1);
      return;
    case VK_RIGHT:
      if (Opens(FHighlighted))
        OpenSub(FHighlighted, true);
      else if (FHost)
        FHost->MenuSideways(1);
      return;
    case VK_LEFT:
      if (FParentWindow)
        FParentWindow->CloseSub();
      else if (FHost)
        FHost->MenuSideways(-1);
      return;
    case VK_RETURN:
    case VK_SPACE:
      if (FHighlighted >= 0) Choose(FHighlighted);
      return;
    case VK_ESCAPE:
      if (FParentWindow) {
        FParentWindow->CloseSub();
      } else {
        TMenuHost* host = FHost;
        Close();
        if (host) host->MenuClosed(true);
      }
      return;
    default:
      break;
  }
  // A letter or digit chooses the item it is the accelerator of.
  for (int i = 0; i < FItems->Count(); ++i)
    if (Selectable(i) && Item(i)->Enabled() && IsAccelerator(key, Item(i)->Caption())) {
      SetHighlighted(i);
      Choose(i);
      return;
    }
}

void TMenuWindow::MouseMove(TShiftState, int x, int y) {
  const TPoint o = ClientOrigin();
  const TPoint screen{o.X + x, o.Y + y};
  if (TMenuWindow* w = WindowAt(screen))
    w->HoverAt(screen);
  else if (FHost)
    FHost->MenuPointerOutside(screen, false);
}

void TMenuWindow::MouseDown(TMouseButton, TShiftState, int x, int y) {
  const TPoint o = ClientOrigin();
  const TPoint screen{o.X + x, o.Y + y};
  if (TMenuWindow* w = WindowAt(screen)) {
    w->HoverAt(screen);
    return;
  }
  // A press outside closes the menu (and goes nowhere else), unless the bar takes it.
  TMenuHost* host = FHost;
  if (host && host->MenuPointerOutside(screen, true)) return;
  CloseAll();
  if (host) host->MenuClosed(false);
}

void TMenuWindow::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (button == mbMiddle) return;
  const TPoint o = ClientOrigin();
  const TPoint screen{o.X + x, o.Y + y};
  TMenuWindow* w = WindowAt(screen);
  if (!w) return;
  const TPoint wo = w->ClientOrigin();
  const int index = w->ItemAt({screen.X - wo.X, screen.Y - wo.Y});
  if (w->Selectable(index) && !w->Opens(index)) w->Choose(index);
}

void TMenuWindow::KeyDown(std::uint16_t& key, TShiftState) {
  KeyDownInMenu(key);
  key = 0;
}

void TMenuWindow::Dispatch(TMessage& message) {
  if (message.Msg == CM_MENUCHOSEN) {
    const std::unique_ptr<TComponentTracker> chosen = std::move(FChosen);
    if (chosen && !chosen->Deleted()) static_cast<TMenuItem*>(chosen->Component())->Click();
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
  for (int i = 0; i < FItems->Count(); ++i) PaintItem(canvas, i, textHeight);
}

void TMenuWindow::PaintItem(TCanvas& canvas, int index, int textHeight) {
  const TMenuItem* item = Item(index);
  const TRect ir = ItemRect(index);
  if (item->IsLine()) {
    const int y = ir.Top + kSeparatorHeight / 2 - 1;
    canvas.Pen().SetColor(clBtnShadow);
    canvas.MoveTo(ir.Left + 1, y);
    canvas.LineTo(ir.Right - 1, y);
    canvas.Pen().SetColor(clBtnHighlight);
    canvas.MoveTo(ir.Left + 1, y + 1);
    canvas.LineTo(ir.Right - 1, y + 1);
    return;
  }
  const bool lit = index == FHighlighted;
  if (lit) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clHighlight);
    canvas.FillRect(ir);
  }
  const int tx = ir.Left + kLeftRoom;
  const int ty = ir.Top + (ir.Height() - textHeight) / 2;
  const std::string keys = ShortCutToText(item->ShortCut());
  const int kx = ir.Right - kRightRoom - canvas.TextWidth(keys);
  const int midY = ir.Top + ir.Height() / 2;
  // The marks: a check or a dot on the left, the submenu arrow on the right; drawn in the
  // text's colour, embossed when disabled.
  auto marks = [&](TColor color, int dx) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(color);
    if (item->Checked() && item->RadioItem())
      DrawMenuDot(canvas, ir.Left + 5 + dx, midY - 3 + dx);
    else if (item->Checked())
      DrawMenuCheck(canvas, ir.Left + 4 + dx, midY - 3 + dx);
    if (item->Count() > 0) DrawSubMenuArrow(canvas, ir.Right - 10 + dx, midY - 3 + dx);
  };
  auto text = [&](TColor color, int dx) {
    canvas.Font().SetColor(color);
    DrawCaption(canvas, tx + dx, ty + dx, item->Caption(), true);
    if (!keys.empty()) {
      canvas.Brush().SetStyle(bsClear);
      canvas.TextOut(kx + dx, ty + dx, keys);
    }
  };
  if (item->Enabled()) {
    const TColor color = lit ? clHighlightText : clMenuText;
    marks(color, 0);
    text(color, 0);
  } else if (lit) {
    marks(clGrayText, 0);
    text(clGrayText, 0);
  } else {
    // Embossed: a white copy one pixel down and right under the grey one.
    marks(clBtnHighlight, 1);
    text(clBtnHighlight, 1);
    marks(clBtnShadow, 0);
    text(clBtnShadow, 0);
  }
}

}  // namespace tk

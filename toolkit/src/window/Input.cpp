// Input routing: the backend reports pointer and keys in screen coordinates; here they become
// messages to the control under the pointer (or the capture holder) in its client coordinates,
// and keys go to the focused control, with Tab moving the focus.

#include <cstdlib>

#include "tk/Metrics.h"
#include "tk/Utf8.h"
#include "window/WindowSystem.h"

namespace tk {

namespace {

constexpr std::uint64_t kDoubleClickMs = 500;

std::uint32_t ButtonMessage(TMouseButton button, bool down, bool dbl) {
  const std::uint32_t base = button == mbLeft    ? WM_LBUTTONDOWN
                             : button == mbRight ? WM_RBUTTONDOWN
                                                 : WM_MBUTTONDOWN;
  return !down ? base + 1 : dbl ? base + 2 : base;
}

TShiftStateFlag ButtonFlag(TMouseButton button) {
  return button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle;
}

}  // namespace

TControl* TWindowSystem::HitTest(TPoint screen, TPoint& client) const {
  const std::vector<TWinControl*> tops = TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    TWinControl* top = *it;
    // The tooltip lets the pointer through to what lies under it.
    if (!top->Visible() || top == FHintWindow) continue;
    const TPoint o = top->ClientOrigin();
    const TPoint p{screen.X - o.X, screen.Y - o.Y};
    if (!top->ClientRect().Contains(p)) continue;
    TControl* target = top;
    TPoint local = p;
    // Descend through the deepest child under the point. A disabled control takes the point
    // for its whole subtree, so that no part of it responds.
    while (TWinControl* win = target->AsWinControl()) {
      if (!win->Enabled()) break;
      TControl* child = win->ControlAtPos(local, true);
      if (!child) break;
      const TPoint childOrigin = child->ClientOrigin();
      const TPoint winOrigin = win->ClientOrigin();
      local = {local.X + winOrigin.X - childOrigin.X, local.Y + winOrigin.Y - childOrigin.Y};
      target = child;
    }
    client = local;
    return target;
  }
  return nullptr;
}

void TWindowSystem::DropUnusableCapture() {
  for (const TControl* c = FCapture; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) {
      SetCapture(nullptr);
      return;
    }
  }
}

void TWindowSystem::SendMouse(TControl* target, std::uint32_t msg, TPoint client,
                              TShiftState shift) {
  FMouseTarget = target;
  target->Perform(msg, ShiftToMouseKeys(shift), MakeMouseLParam(client.X, client.Y));
}

void TWindowSystem::RoutePointerMove(TPoint screen, TShiftState shift) {
  FPointer = screen;
  DropUnusableCapture();
  if (DragPointerMove(screen)) return;
  TPoint client;
  TControl* target = FCapture;
  if (target) {
    client = target->ScreenToClient(screen);
  } else {
    target = HitTest(screen, client);
    if (target != FHover) {
      if (FHover) FHover->Perform(CM_MOUSELEAVE, 0, 0);
      FHover = target;
      if (FHover) FHover->Perform(CM_MOUSEENTER, 0, 0);
    }
    HintPointerMove(FHover);
  }
  UpdateCursor();
  if (target && target->Enabled())
    SendMouse(target, WM_MOUSEMOVE, client, TShiftState(shift.Bits() | FButtons.Bits()));
}

void TWindowSystem::RoutePointerButton(TPoint screen, TMouseButton button, bool down,
                                       TShiftState shift) {
  FPointer = screen;
  DropUnusableCapture();
  if (down) CancelHint(true);
  const TShiftStateFlag flag = ButtonFlag(button);
  if (down && FButtons.Bits() == 0) FCaptureInPress = false;
  FButtons = TShiftState(down ? (FButtons.Bits() | flag) : (FButtons.Bits() & ~flag));
  if (!DragPointerButton(screen, down)) RouteButtonMessage(screen, button, down, shift);
  // A release always ends the capture that its press started or that code moved during it, also
  // when the release ended a drag and so reached no control.
  if (!down && FButtons.Bits() == 0 && FCaptureInPress && FCapture) SetCapture(nullptr);
}

void TWindowSystem::RouteButtonMessage(TPoint screen, TMouseButton button, bool down,
                                       TShiftState shift) {
  const TShiftStateFlag flag = ButtonFlag(button);
  TPoint client;
  TControl* target = FCapture;
  if (target)
    client = target->ScreenToClient(screen);
  else
    target = HitTest(screen, client);
  if (!target || !target->Enabled()) return;

  bool dbl = false;
  if (down) {
    TBackend* backend = Backend();
    const std::uint64_t now = backend ? backend->TickCount() : 0;
    dbl = !FLastClickWasDouble && FLastClickControl == target && FLastClickButton == button &&
          now - FLastClickTime <= kDoubleClickMs &&
          std::abs(screen.X - FLastClickPoint.X) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
          std::abs(screen.Y - FLastClickPoint.Y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    FLastClickControl = target;
    FLastClickButton = button;
    FLastClickTime = now;
    FLastClickPoint = screen;
    FLastClickWasDouble = dbl;
    if (dbl && !(target->ControlStyle() & csDoubleClicks)) dbl = false;
    if (TWinControl* top = target->TopLevelParent(); top && MayActivate(*top)) {
      const HWND handle = top->Handle();
      const std::weak_ptr<const void> alive = target->AliveToken();
      BringToFront(handle);
      // A click activates the window and gives it the display's keyboard focus, also where no
      // window manager does that.
      ActivateWindow(handle, WA_CLICKACTIVE);
      auto tl = FTopLevels.find(handle);
      if (tl != FTopLevels.end() && tl->second.Surface != 0)
        FBackend.ActivateSurface(tl->second.Surface);
      // The activation may have run handlers that freed the target.
      if (alive.expired()) return;
    }
  }
  const TShiftState state(shift.Bits() | FButtons.Bits() | (down ? flag : 0) |
                          (dbl ? ssDouble : 0));
  SendMouse(target, ButtonMessage(button, down, dbl), client, state);
  UpdateCursor();
}

void TWindowSystem::RoutePointerWheel(TPoint screen, int delta, TShiftState shift) {
  (void)screen;
  (void)shift;
  if (FFocus) SendMessage(FFocus->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(delta) << 16, 0);
}

void TWindowSystem::RouteKey(std::uint16_t virtualKey, bool down, TShiftState shift) {
  FKeyShift = shift;
  if (down) CancelHint(true);
  if (down && virtualKey == VK_ESCAPE && DragActive()) {
    EndDrag(false);
    return;
  }
  // Alt+F4 asks the active window to close, as the classic default window procedure does, so
  // that a program can be closed without a window manager.
  if (down && virtualKey == VK_F4 && shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
    if (FActiveWindow != 0) SendMessage(FActiveWindow, WM_CLOSE, 0, 0);
    return;
  }
  TWinControl* focus = FKeyCapture ? FKeyCapture : FFocus;
  if (!focus) return;
  const HWND handle = focus->Handle();
  if (!down) {
    SendMessage(handle, WM_KEYUP, virtualKey, 0);
    return;
  }
  if (FKeyCapture) {
    SendMessage(handle, WM_KEYDOWN, virtualKey, 0);
    return;
  }
  if (virtualKey == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    if (TWinControl* top = focus->TopLevelParent())
      top->SelectNext(focus, !shift.Contains(ssShift));
    return;
  }
  SendMessage(handle, WM_KEYDOWN, virtualKey, 0);
  if (!IsWindow(handle)) return;
  // Keys that produce characters without text input: editing keys and Ctrl+letter.
  char32_t ch = 0;
  if (virtualKey == VK_BACK || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE)
    ch = virtualKey;
  else if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && virtualKey >= 'A' &&
           virtualKey <= 'Z')
    ch = virtualKey - 'A' + 1;
  if (ch != 0) SendMessage(handle, WM_CHAR, ch, 0);
}

void TWindowSystem::RouteText(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = utf8::Next(text, i);
    if (!FFocus || FKeyCapture) return;
    SendMessage(FFocus->Handle(), WM_CHAR, cp, 0);
  }
}

// The input sink's entry points: the routing above, with an exception from a handler caught here,
// so that it never escapes into the backend's event pump or the message loop.

void TWindowSystem::PointerMove(TPoint screen, TShiftState shift) {
  try {
    RoutePointerMove(screen, shift);
  } catch (...) {
    HandlerFailed(FMouseTarget);
  }
}

void TWindowSystem::PointerButton(TPoint screen, TMouseButton button, bool down,
                                  TShiftState shift) {
  try {
    RoutePointerButton(screen, button, down, shift);
  } catch (...) {
    HandlerFailed(FMouseTarget);
  }
}

void TWindowSystem::PointerWheel(TPoint screen, int delta, TShiftState shift) {
  try {
    RoutePointerWheel(screen, delta, shift);
  } catch (...) {
    HandlerFailed(FFocus);
  }
}

void TWindowSystem::Key(std::uint16_t virtualKey, bool down, TShiftState shift) {
  try {
    RouteKey(virtualKey, down, shift);
  } catch (...) {
    HandlerFailed(FFocus);
  }
}

void TWindowSystem::Text(std::string_view text) {
  try {
    RouteText(text);
  } catch (...) {
    HandlerFailed(FFocus);
  }
}

}  // namespace tk

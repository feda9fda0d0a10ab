#include "InputRouter.h"

#include <cstdlib>

#include "WindowSystem.h"
#include "tk/core/ComponentTracker.h"
#include "tk/core/Utf8.h"
#include "tk/graphics/Metrics.h"
#include "tk/window/WinControl.h"
#include "tk/window/Window.h"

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

TControl* TInputRouter::HitTest(TPoint screen, TPoint& client) const {
  const std::vector<TWinControl*> tops = FSystem.Windows().TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    TWinControl* top = *it;
    // The tooltip lets the pointer through to what lies under it.
    if (!top->Visible() || top == FSystem.Tooltips().Window()) continue;
    const TPoint o = top->ClientOrigin();
    const TPoint p{screen.X - o.X, screen.Y - o.Y};
    if (!top->ChildArea().Contains(p)) continue;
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

void TInputRouter::DropUnusableCapture() {
  for (const TControl* c = FCapture; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) {
      SetCapture(nullptr);
      return;
    }
  }
}

void TInputRouter::SendMouse(TControl* target, std::uint32_t msg, TPoint client,
                             TShiftState shift) {
  FMouseTarget = target;
  target->Perform(msg, ShiftToMouseKeys(shift), MakeMouseLParam(client.X, client.Y));
}

void TInputRouter::RoutePointerMove(TPoint screen, TShiftState shift) {
  FPointer = screen;
  DropUnusableCapture();
  if (FSystem.Drag().PointerMove(screen)) return;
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
    FSystem.Tooltips().PointerMove(FHover && !FHover->HasState(csDesigning) ? FHover : nullptr);
  }
  UpdateCursor();
  if (target && target->Enabled())
    SendMouse(target, WM_MOUSEMOVE, client, TShiftState(shift.Bits() | FButtons.Bits()));
}

void TInputRouter::RoutePointerButton(TPoint screen, TMouseButton button, bool down,
                                      TShiftState shift) {
  FPointer = screen;
  DropUnusableCapture();
  if (down) FSystem.Tooltips().Cancel(true);
  const TShiftStateFlag flag = ButtonFlag(button);
  if (down && FButtons.Bits() == 0) FCaptureInPress = false;
  FButtons = TShiftState(down ? (FButtons.Bits() | flag) : (FButtons.Bits() & ~flag));
  if (down) FAltAlone = false;
  if (!FSystem.Drag().PointerButton(screen, down)) RouteButtonMessage(screen, button, down, shift);
  // A release always ends the capture that its press started or that code moved during it, also
  // when the release ended a drag and so reached no control. A popup that holds the keyboard
  // capture too (a combo box's list opened by the press) tracks the pointer until a click
  // outside or Escape closes it, so it keeps both.
  if (!down && FButtons.Bits() == 0 && FCaptureInPress && FCapture &&
      FCapture != static_cast<TControl*>(FKeyCapture))
    SetCapture(nullptr);
}

void TInputRouter::RouteButtonMessage(TPoint screen, TMouseButton button, bool down,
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
    const std::uint64_t now = FSystem.Backend().TickCount();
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
      TComponentTracker alive(target);
      FSystem.Windows().BringToFront(handle);
      // A click activates the window and gives it the display's keyboard focus, also where no
      // window manager does that.
      ActivateWindow(handle);
      if (const TSurfaceId surface = FSystem.Painter().SurfaceOf(handle))
        FSystem.Backend().ActivateSurface(surface);
      // The activation may have run handlers that freed the target.
      if (alive.Deleted()) return;
    }
  }
  const TShiftState state(shift.Bits() | FButtons.Bits() | (down ? flag : 0) |
                          (dbl ? ssDouble : 0));
  SendMouse(target, ButtonMessage(button, down, dbl), client, state);
  UpdateCursor();
}

void TInputRouter::RoutePointerWheel(std::uint32_t message, int delta) {
  if (TWinControl* focus = Focus())
    SendMessage(focus->Handle(), message, static_cast<WPARAM>(delta) << 16, 0);
}

namespace {

// Keys a form may answer for its controls: Enter and Escape for the default and cancel buttons,
// Alt with a letter or digit for accelerators.
bool IsDialogKey(std::uint16_t key, TShiftState shift) {
  if (shift.Contains(ssAlt))
    return !shift.Contains(ssCtrl) && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'));
  return key == VK_RETURN || key == VK_ESCAPE;
}

}  // namespace

void TInputRouter::RouteKey(std::uint16_t virtualKey, bool down, TShiftState shift) {
  FKeyShift = shift;
  if (down) FDropText = false;
  if (down) FSystem.Tooltips().Cancel(true);
  if (down && virtualKey == VK_ESCAPE && FSystem.Drag().Active()) {
    FSystem.Drag().EndDrag(false);
    return;
  }
  // Alt+F4 asks the active window to close, as the classic default window procedure does, so
  // that a program can be closed without a window manager.
  if (down && virtualKey == VK_F4 && shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
    if (FActiveWindow != 0) SendMessage(FActiveWindow, WM_CLOSE, 0, 0);
    return;
  }
  TWinControl* focus = FKeyCapture ? FKeyCapture : Focus();
  // Shortcuts and the menu key belong to the window, also when no control in it has the focus.
  TWinControl* window = focus ? focus->TopLevelParent() : FindControl(FActiveWindow);
  // Alt pressed and released with no other key between is the menu key, as on the classic
  // desktop.
  const bool menuKey = !down && virtualKey == VK_MENU && FAltAlone;
  if (virtualKey == VK_MENU)
    FAltAlone = down;
  else if (down)
    FAltAlone = false;
  if (menuKey && window && window->Enabled() && window->IsShortCut(VK_MENU, {})) return;
  if (down && virtualKey != VK_MENU && !FKeyCapture && window && window->Enabled() &&
      window->IsShortCut(virtualKey, shift)) {
    FDropText = true;
    return;
  }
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
  // A designed form's keys all go to its designer (through the form): Tab and the dialog keys
  // are its commands there, not focus moves or button presses.
  if (focus->HasState(csDesigning)) {
    SendMessage(handle, WM_KEYDOWN, virtualKey, 0);
    return;
  }
  if (virtualKey == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    if (TWinControl* top = focus->TopLevelParent())
      top->SelectNext(focus, !shift.Contains(ssShift));
    return;
  }
  if (IsDialogKey(virtualKey, shift) &&
      (shift.Contains(ssAlt) || !focus->WantsKey(virtualKey, shift))) {
    if (TWinControl* top = focus->TopLevelParent(); top && top->DialogKey(virtualKey, shift)) {
      FDropText = shift.Contains(ssAlt);
      return;
    }
    if (!IsWindow(handle)) return;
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

void TInputRouter::RouteText(std::string_view text) {
  if (FDropText) {
    FDropText = false;
    return;
  }
  size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = utf8::Next(text, i);
    TWinControl* focus = Focus();
    if (!focus || FKeyCapture) return;
    SendMessage(focus->Handle(), WM_CHAR, cp, 0);
  }
}

// The input sink's entry points: the routing above, with an exception from a handler caught here,
// so that it never escapes into the backend's event pump or the message loop.

void TInputRouter::PointerMove(TPoint screen, TShiftState shift) {
  try {
    RoutePointerMove(screen, shift);
  } catch (...) {
    FSystem.HandlerFailed(FMouseTarget);
  }
}

void TInputRouter::PointerButton(TPoint screen, TMouseButton button, bool down, TShiftState shift) {
  try {
    RoutePointerButton(screen, button, down, shift);
  } catch (...) {
    FSystem.HandlerFailed(FMouseTarget);
  }
}

void TInputRouter::PointerWheel(TPoint, int delta, TShiftState) {
  try {
    RoutePointerWheel(WM_MOUSEWHEEL, delta);
  } catch (...) {
    FSystem.HandlerFailed(Focus());
  }
}

void TInputRouter::PointerHWheel(TPoint, int delta, TShiftState) {
  try {
    RoutePointerWheel(WM_MOUSEHWHEEL, delta);
  } catch (...) {
    FSystem.HandlerFailed(Focus());
  }
}

void TInputRouter::Key(std::uint16_t virtualKey, bool down, TShiftState shift) {
  try {
    RouteKey(virtualKey, down, shift);
  } catch (...) {
    FSystem.HandlerFailed(Focus());
  }
}

void TInputRouter::Text(std::string_view text) {
  try {
    RouteText(text);
  } catch (...) {
    FSystem.HandlerFailed(Focus());
  }
}

void TInputRouter::CloseRequested(TSurfaceId surface) {
  FSystem.Painter().CloseRequested(surface);
}

void TInputRouter::Exposed(TSurfaceId surface) {
  FSystem.Painter().Exposed(surface);
}

void TInputRouter::Moved(TSurfaceId surface, TPoint screen) {
  FSystem.Painter().Moved(surface, screen);
}

void TInputRouter::Resized(TSurfaceId surface, TSize client) {
  FSystem.Painter().Resized(surface, client);
}

// ---- focus and capture -------------------------------------------------------------------

TWinControl* TInputRouter::Focus() const {
  return FFocusWindow ? FFocusWindow->FWindowFocus : nullptr;
}

void TInputRouter::SetFocus(TWinControl* control) {
  // A designed form keeps the focus itself: a designing control that took it would start its
  // caret, select its text and, leaving, write its value back.
  if (control && control->HasState(csDesigning)) control = control->TopLevelParent();
  TWinControl* old = Focus();
  if (control == old) return;
  const HWND oldHandle = old ? old->Handle() : 0;
  const HWND newHandle = control ? control->Handle() : 0;
  // The top-level window records its own focused control (a form's ActiveControl); that record
  // is the focus. Focusing a control activates its window, as on the classic desktop.
  TWinControl* top = control ? control->TopLevelParent() : nullptr;
  FFocusWindow = top;
  if (top) top->FWindowFocus = control;
  FFocusSuspended = false;
  if (top) {
    FSystem.FocusedControlChanged(*top, control);
    if (top->HandleAllocated() && MayActivate(*top) && Focus() == control)
      ActivateWindow(top->Handle());
    if (Focus() != control) return;
  }
  if (oldHandle) SendMessage(oldHandle, WM_KILLFOCUS, newHandle, 0);
  if (newHandle && IsWindow(newHandle)) SendMessage(newHandle, WM_SETFOCUS, oldHandle, 0);
  // The exit of the old control runs before the entry of the new one; handlers may free either.
  if (oldHandle && IsWindow(oldHandle)) SendMessage(oldHandle, CM_EXIT, 0, 0);
  if (newHandle && IsWindow(newHandle) && Focus() == FindControl(newHandle)) {
    SendMessage(newHandle, CM_ENTER, 0, 0);
    if (Focus() == control) NotifyAccessible(*control, TAccessibleEvent::Focus);
  }
}

void TInputRouter::SetCapture(TControl* control) {
  if (control == FCapture) return;
  TControl* old = FCapture;
  FCapture = control;
  // A capture given once the buttons are up (a menu opened by a release) is not the press's.
  if (control) FCaptureInPress = FButtons.Bits() != 0;
  FSystem.Backend().SetPointerCapture(control != nullptr);
  if (old) old->Perform(WM_CAPTURECHANGED, 0, 0);
}

void TInputRouter::ControlGone(TControl* control) {
  if (FCapture == control) FCapture = nullptr;
  if (FKeyCapture == control) FKeyCapture = nullptr;
  if (FHover == control) FHover = nullptr;
  if (FLastClickControl == control) FLastClickControl = nullptr;
  if (FMouseTarget == control) FMouseTarget = nullptr;
  // Silently: the window's record of it goes when it leaves its parent.
  if (FFocusWindow == control || Focus() == control) FFocusWindow = nullptr;
  if (FCapture == nullptr) FSystem.Backend().SetPointerCapture(false);
}

void TInputRouter::ControlHiddenOrDisabled(TControl* control) {
  // Asked first: the exit handlers below may free the control.
  HWND hiddenActive = 0;
  if (TWinControl* win = control->AsWinControl();
      win && win->HandleAllocated() && win->Handle() == FActiveWindow && !win->Visible())
    hiddenActive = FActiveWindow;
  auto within = [control](TControl* c) {
    for (TControl* p = c; p != nullptr; p = p->Parent())
      if (p == control) return true;
    return false;
  };
  if (FCapture && within(FCapture)) SetCapture(nullptr);
  if (FHover && within(FHover)) FHover = nullptr;
  if (TWinControl* focus = Focus(); focus && within(focus)) SetFocus(nullptr);
  if (hiddenActive != 0) ActiveWindowGone(hiddenActive);
}

void TInputRouter::ResetAfterFailure() {
  FButtons = {};
  if (FMouseTarget) {
    FMouseTarget->SetControlState(FMouseTarget->ControlState() &
                                  ~static_cast<TControlState>(csLButtonDown | csClicked));
  }
  if (TControl* holder = FCapture) {
    FCapture = nullptr;
    FSystem.Backend().SetPointerCapture(false);
    try {
      holder->Perform(WM_CAPTURECHANGED, 0, 0);
    } catch (...) {
      // The first failure is the one reported.
    }
  }
}

void TInputRouter::UpdateCursor() {
  TCursor cursor = crDefault;
  const TDragDrop& drag = FSystem.Drag();
  if (drag.Active()) {
    cursor = drag.Accepted() ? drag.Source()->DragCursor() : crNo;
  } else {
    for (const TControl* c = FCapture ? FCapture : FHover; c; c = c->Parent()) {
      if (c->Cursor() != crDefault) {
        cursor = c->Cursor();
        break;
      }
    }
  }
  if (cursor == FCursor) return;
  FCursor = cursor;
  FSystem.Backend().SetCursor(cursor);
}

// ---- activation -------------------------------------------------------------------------

// Activation: which top-level window has the keyboard, as the display tells it (a click, the
// window manager, another program taking the focus) and as the program asks for it (a form
// shown, a control focused). An inactive window hides its focus: its focused control keeps its
// place, has WM_KILLFOCUS and reads as not focused, so a caret stops blinking and a selection
// hides until the window is active again. Neither CM_EXIT nor CM_ENTER runs for that: the focus
// did not move inside the program.

bool TInputRouter::MayActivate(const TWinControl& topLevel) {
  return (topLevel.WindowExStyle() & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) == 0;
}

void TInputRouter::ActivateWindow(HWND window) {
  if (window == FActiveWindow) return;
  const HWND old = FActiveWindow;
  FActiveWindow = window;
  const auto focusIn = [this](HWND top) {
    TWinControl* focus = Focus();
    TWinControl* t = focus ? focus->TopLevelParent() : nullptr;
    return t && t->HandleAllocated() && t->Handle() == top;
  };
  if (old != 0 && IsWindow(old)) {
    if (Focus() && !FFocusSuspended && focusIn(old)) {
      FFocusSuspended = true;
      SendMessage(Focus()->Handle(), WM_KILLFOCUS, 0, 0);
    }
    if (TWinControl* oldTop = FindControl(old)) oldTop->ActivationChanged(false);
  }
  // Handlers of the old window may have activated yet another one.
  if (FActiveWindow != window) return;
  if (TWinControl* top = window != 0 ? FindControl(window) : nullptr) {
    // The form may move the focus to its own active control here.
    top->ActivationChanged(true);
    if (FActiveWindow == window && Focus() && FFocusSuspended && focusIn(window)) {
      FFocusSuspended = false;
      SendMessage(Focus()->Handle(), WM_SETFOCUS, 0, 0);
    }
  }
  if ((old == 0) != (FActiveWindow == 0) && FActivationHandler)
    FActivationHandler(FActiveWindow != 0);
}

void TInputRouter::ActiveChanged(TSurfaceId surface) {
  try {
    if (surface == 0) {
      ActivateWindow(0);
      return;
    }
    // A window that never activates (a popup, a menu) borrowing the display's focus for a
    // moment leaves the activation where it is.
    TWinControl* owner = FSystem.Painter().SurfaceOwner(surface);
    if (owner && MayActivate(*owner)) ActivateWindow(owner->Handle());
  } catch (...) {
    FSystem.HandlerFailed(Focus());
  }
}

void TInputRouter::ShutDown() {
  FActivationHandler = nullptr;
  FShuttingDown = true;
}

void TInputRouter::ActiveWindowGone(HWND window) {
  if (window == 0 || window != FActiveWindow) return;
  // While the program ends its windows go one by one; none of them is activated any more.
  if (FShuttingDown) {
    FActiveWindow = 0;
    return;
  }
  // Another window of the program takes over, as the classic desktop activates the next one.
  const std::vector<TWinControl*> tops = FSystem.Windows().TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    TWinControl* top = *it;
    if (top->Handle() == window || !top->Visible() || !MayActivate(*top)) continue;
    const HWND next = top->Handle();
    ActivateWindow(next);
    // The display's keyboard focus follows, also where no window manager moves it (after a
    // modal message box, the keys must reach its owner again).
    if (FActiveWindow == next)
      if (const TSurfaceId surface = FSystem.Painter().SurfaceOf(next))
        FSystem.Backend().ActivateSurface(surface);
    return;
  }
  ActivateWindow(0);
}

}  // namespace tk

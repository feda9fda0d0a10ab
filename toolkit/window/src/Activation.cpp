// Activation: which top-level window has the keyboard, as the display tells it (a click, the
// window manager, another program taking the focus) and as the program asks for it (a form
// shown, a control focused). An inactive window hides its focus: its focused control keeps its
// place, has WM_KILLFOCUS and reads as not focused, so a caret stops blinking and a selection
// hides until the window is active again. Neither CM_EXIT nor CM_ENTER runs for that: the focus
// did not move inside the program.

// These are the input router's: activation decides where the focus shows.

#include "WindowSystem.h"
#include "tk/window/WinControl.h"
#include "tk/window/Window.h"

namespace tk {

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
    ActivateWindow(top->Handle());
    return;
  }
  ActivateWindow(0);
}

}  // namespace tk

#include "tk/controls/ButtonBehavior.h"

#include "tk/window/Control.h"

namespace tk {

TButtonBehavior::TButtonBehavior(std::function<bool(TPoint client)> contains)
    : FContains(std::move(contains)) {}

void TButtonBehavior::SetAutoRepeat(bool on, unsigned delayMs, unsigned intervalMs) {
  FAutoRepeat = on;
  FDelay = delayMs;
  FInterval = intervalMs;
  if (!on) FTimer.Stop();
}

bool TButtonBehavior::Handle(const TMessage& m, const TControl& control) {
  const TPoint p = CrackMouse(m).Pos;
  const auto inside = [&] {
    return FContains ? FContains(p) : TRect{0, 0, control.Width(), control.Height()}.Contains(p);
  };
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!control.Enabled() || !inside()) return false;
      FControl = &control;
      SetState(true, true);
      if (FAutoRepeat) FTimer.Start(FDelay);
      if (OnPush) OnPush();
      return true;
    case WM_MOUSEMOVE:
      if (!FHeld) return false;
      SetState(true, inside());
      return true;
    case WM_LBUTTONUP: {
      if (!FHeld) return false;
      const bool click = inside();
      FTimer.Stop();
      SetState(false, false);
      if (click && OnClick) OnClick();
      return true;
    }
    case WM_CAPTURECHANGED:
      // Also how disabling or hiding the control while held ends the press.
      if (!FHeld) return false;
      Cancel();
      return true;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      if (FHot != (m.Msg == CM_MOUSEENTER)) {
        FHot = m.Msg == CM_MOUSEENTER;
        if (OnChange) OnChange();
      }
      return true;
    default:
      return false;
  }
}

void TButtonBehavior::Cancel() {
  FTimer.Stop();
  SetState(false, false);
}

void TButtonBehavior::SetState(bool held, bool inside) {
  const bool wasPressed = Pressed();
  FHeld = held;
  FInside = inside;
  if (Pressed() != wasPressed && OnChange) OnChange();
}

void TButtonBehavior::Repeat() {
  // A repeat never outlives its press: when the press ended without a release reaching the
  // button (a handler threw during it, and the loop let go of the held buttons), it cancels.
  if (!FHeld || !FControl || !(FControl->ControlState() & csLButtonDown)) {
    Cancel();
    return;
  }
  FTimer.Start(FInterval);
  // Held outside the button: the repeat waits, and resumes when the pointer comes back.
  if (FInside && OnPush) OnPush();
}

}  // namespace tk

#pragma once
// The input router: the backend reports pointer and keys in screen coordinates; here they become
// messages to the control under the pointer (or the capture holder) in its client coordinates,
// and keys go to the focused control, with Tab moving the focus. It keeps what routing needs:
// which top-level window holds the focus (the window itself records which of its controls has
// it), the mouse capture, the keyboard capture, the control under the pointer, the held
// buttons and the last press (for double clicks), and the pointer shape.

#include <cstdint>
#include <functional>
#include <string_view>

#include "tk/core/Messages.h"
#include "tk/platform/Backend.h"

namespace tk {

class TControl;
class TWinControl;
class TWindowSystem;

class TInputRouter : public TInputSink {
 public:
  explicit TInputRouter(TWindowSystem& system) : FSystem(system) {}

  // Focus and capture. The focused control is the one its top-level window records, so that the
  // window's record (a form's ActiveControl) and the focus are one fact.
  TWinControl* Focus() const;
  // The top-level window that holds the focus, or nullptr.
  TWinControl* FocusWindow() const { return FFocusWindow; }
  void SetFocus(TWinControl* control);
  TControl* Capture() const { return FCapture; }
  void SetCapture(TControl* control);
  TWinControl* KeyboardCapture() const { return FKeyCapture; }
  void SetKeyboardCapture(TWinControl* control) { FKeyCapture = control; }
  TShiftState KeyboardShift() const { return FKeyShift; }
  // The last pointer position that was routed, in screen coordinates.
  TPoint Pointer() const { return FPointer; }

  // A control that goes away loses focus, capture and hover silently; one that is hidden or
  // disabled (or whose parent is) loses them with the usual notifications.
  void ControlGone(TControl* control);
  void ControlHiddenOrDisabled(TControl* control);
  // After a handler failed: the held buttons, the pressed state of the control that got the last
  // mouse message and the capture are dropped (the capture holder is told once).
  void ResetAfterFailure();
  // The control that got the last mouse message, or nullptr.
  TControl* MouseTarget() const { return FMouseTarget; }

  // The deepest control under a screen point and the point in its client coordinates.
  TControl* HitTest(TPoint screen, TPoint& client) const;

  // The pointer shape: the drag's, else that of the control under the pointer (or holding the
  // capture), its parents' where it has the default; sent to the backend when it changes.
  void UpdateCursor();
  TCursor CurrentCursor() const { return FCursor; }

  // Input from the backend (screen coordinates). A handler's exception is caught here and
  // reported, so that it never escapes into the backend's event pump or the message loop.
  void PointerMove(TPoint screen, TShiftState shift) override;
  void PointerButton(TPoint screen, TMouseButton button, bool down, TShiftState shift) override;
  void PointerWheel(TPoint screen, int delta, TShiftState shift) override;
  void PointerHWheel(TPoint screen, int delta, TShiftState shift) override;
  void Key(std::uint16_t virtualKey, bool down, TShiftState shift) override;
  void Text(std::string_view utf8) override;
  void CloseRequested(TSurfaceId surface) override;
  void Exposed(TSurfaceId surface) override;
  void Moved(TSurfaceId surface, TPoint screen) override;
  void Resized(TSurfaceId surface, TSize client) override;
  void ActiveChanged(TSurfaceId surface) override;

  // Activation. One top-level window is active while the program has the display's keyboard
  // focus; 0 when another program has it. The focused control keeps its place while its window
  // is inactive, but shows no focus (Focused() is false) and has had WM_KILLFOCUS; it gets
  // WM_SETFOCUS again when the window is activated.
  HWND ActiveWindow() const { return FActiveWindow; }
  // Makes `window` (a top-level window that may activate, or 0) the active one: ActivationChanged
  // to the old and the new window, the focus suspended or resumed, the application told when it
  // becomes active or inactive as a whole.
  void ActivateWindow(HWND window);
  // Whether the focus is shown: its window is active.
  bool FocusShown() const { return Focus() && !FFocusSuspended; }
  static bool MayActivate(const TWinControl& topLevel);
  // The program is ending: windows going away activate no others and nobody is told.
  void ShutDown();
  void SetActivationHandler(std::function<void(bool active)> handler) {
    FActivationHandler = std::move(handler);
  }
  // Activates the next visible top-level window when the active one goes or hides.
  void ActiveWindowGone(HWND window);

 private:
  void RoutePointerMove(TPoint screen, TShiftState shift);
  void RoutePointerButton(TPoint screen, TMouseButton button, bool down, TShiftState shift);
  // The button message itself, to the capture holder or the control under the pointer.
  void RouteButtonMessage(TPoint screen, TMouseButton button, bool down, TShiftState shift);
  // `message`: WM_MOUSEWHEEL or WM_MOUSEHWHEEL.
  void RoutePointerWheel(std::uint32_t message, int delta);
  void RouteKey(std::uint16_t virtualKey, bool down, TShiftState shift);
  void RouteText(std::string_view utf8);
  // Drops a capture whose holder, or one of its parents, is disabled or hidden.
  void DropUnusableCapture();
  void SendMouse(TControl* target, std::uint32_t msg, TPoint client, TShiftState shift);

  TWindowSystem& FSystem;
  // The top-level window whose recorded control has the focus.
  TWinControl* FFocusWindow = nullptr;
  // The focused control's window is inactive: it has had WM_KILLFOCUS and shows no focus.
  bool FFocusSuspended = false;
  HWND FActiveWindow = 0;
  bool FShuttingDown = false;
  std::function<void(bool)> FActivationHandler;
  TControl* FCapture = nullptr;
  TControl* FHover = nullptr;
  TWinControl* FKeyCapture = nullptr;
  // The control that got the last mouse message: the one whose pressed state a failed handler
  // may leave behind.
  TControl* FMouseTarget = nullptr;
  TShiftState FKeyShift;
  // An Alt+letter accelerator was used: the text the display sends for the same key press is
  // not typing, and is dropped.
  bool FDropText = false;
  // Alt is down and no other key has been pressed since: its release is the menu key.
  bool FAltAlone = false;
  TShiftState FButtons;
  // The capture was given while a button was held: the release of the last button ends it, so
  // that no control keeps a capture that code moved to it during a press.
  bool FCaptureInPress = false;
  // Double-click detection: the last press.
  TControl* FLastClickControl = nullptr;
  TMouseButton FLastClickButton = mbLeft;
  std::uint64_t FLastClickTime = 0;
  TPoint FLastClickPoint;
  bool FLastClickWasDouble = false;
  TCursor FCursor = crDefault;
  TPoint FPointer;
};

}  // namespace tk

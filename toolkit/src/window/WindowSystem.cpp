/*
 * Holds the table of window handles and a message queue, and routes focus, capture and failures
 * between controls. The most recently constructed window system becomes the current one, which the
 * free functions at the end use. Handles come from a counter that starts above Desktop. Posted
 * messages and due timers are delivered in batches by DeliverPosted. Exceptions from handlers end
 * in HandlerFailed, which resets pointer state before reporting.
 */
#include "window/WindowSystem.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "tk/Clipboard.h"
#include "tk/Exceptions.h"
#include "tk/Window.h"

namespace tk {

namespace {
// Not an owner: the application's window context installs and removes itself.
TWindowSystem* gCurrent = nullptr;
}  // namespace

TWindowSystem::TWindowSystem(TBackend& backend) : FBackend(backend) {
  gCurrent = this;
}

TWindowSystem::~TWindowSystem() {
  DestroyHintWindow();
  // Clears the current pointer only if no newer window system has replaced it.
  if (gCurrent == this) gCurrent = nullptr;
}

TWindowSystem* TWindowSystem::Current() {
  return gCurrent;
}

TWindowSystem& TWindowSystem::Get() {
  if (!gCurrent) throw EWindowError("No application: the window system is not running");
  return *gCurrent;
}

HWND TWindowSystem::Register(TWinControl* control, HWND parent, std::uint32_t style,
                             std::uint32_t exStyle) {
  // Handles are never reused, so a message posted to a destroyed window cannot reach a new one.
  const HWND handle = FNextHandle++;
  // A parent of 0 means the desktop, so the window becomes top-level and joins the top of the
  // stacking order.
  FWindows[handle] = Window{control, parent == 0 ? Desktop : parent, style, exStyle};
  if (IsTopLevel(handle)) FStacking.push_back(handle);
  return handle;
}

void TWindowSystem::Unregister(HWND window) {
  // The surface goes first, while the window's entry still exists, and the active window is handed
  // on last.
  DestroySurface(window);
  std::erase_if(FTimers, [window](const Timer& t) { return t.Window == window; });
  FWindows.erase(window);
  std::erase(FStacking, window);
  ActiveWindowGone(window);
}

TWinControl* TWindowSystem::Find(HWND window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? nullptr : it->second.Control;
}

HWND TWindowSystem::WindowParent(HWND window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? 0 : it->second.Parent;
}

void TWindowSystem::SetWindowParent(HWND window, HWND parent) {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) return;
  // A window that becomes top-level joins the stacking order. One that stops being top-level loses
  // its surface and back buffer.
  const bool wasTop = IsTopLevel(window);
  it->second.Parent = parent == 0 ? Desktop : parent;
  const bool isTop = IsTopLevel(window);
  if (isTop && !wasTop) FStacking.push_back(window);
  if (!isTop && wasTop) {
    DestroySurface(window);
    std::erase(FStacking, window);
  }
}

bool TWindowSystem::IsTopLevel(HWND window) const {
  auto it = FWindows.find(window);
  return it != FWindows.end() && it->second.Parent == Desktop;
}

void TWindowSystem::Post(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  FQueue.push_back(Posted{window, TMessage{msg, wParam, lParam, 0}});
  FBackend.Wake();
}

bool TWindowSystem::DeliverPosted() {
  PostDueTimers();
  bool delivered = false;
  // Only what was queued before this pass; handlers that post again are served next pass.
  for (size_t n = FQueue.size(); n > 0 && !FQueue.empty(); --n) {
    Posted p = FQueue.front();
    FQueue.pop_front();
    if (TWinControl* control = Find(p.Window)) {
      delivered = true;
      try {
        control->WndProc(p.Message);
      } catch (...) {
        // The control is looked up again because the handler may have destroyed it.
        HandlerFailed(Find(p.Window));
      }
    } else if (auto sink = FTimerSinks.find(p.Window);
               sink != FTimerSinks.end() && p.Message.Msg == WM_TIMER) {
      // A copy: the callback may stop and free its timer.
      const std::function<void()> onTimer = sink->second;
      delivered = true;
      try {
        onTimer();
      } catch (...) {
        HandlerFailed(nullptr);
      }
    }
  }
  return delivered;
}

std::vector<TWinControl*> TWindowSystem::TopLevelWindows() const {
  std::vector<TWinControl*> result;
  // Stay-on-top windows stand above the others, each group in its own order.
  for (int pass = 0; pass < 2; ++pass)
    for (HWND h : FStacking) {
      auto it = FWindows.find(h);
      if (it == FWindows.end()) continue;
      const bool topMost = (it->second.ExStyle & WS_EX_TOPMOST) != 0;
      if (topMost == (pass == 1)) result.push_back(it->second.Control);
    }
  return result;
}

void TWindowSystem::BringToFront(HWND topLevel) {
  // Handles that are not in the stacking order, such as child windows, are ignored.
  if (std::find(FStacking.begin(), FStacking.end(), topLevel) == FStacking.end()) return;
  std::erase(FStacking, topLevel);
  FStacking.push_back(topLevel);
}

void TWindowSystem::SetFocus(TWinControl* control) {
  // Setting the same control again sends nothing.
  if (control == FFocus) return;
  TWinControl* old = FFocus;
  const HWND oldHandle = old ? old->Handle() : 0;
  const HWND newHandle = control ? control->Handle() : 0;
  FFocus = control;
  FFocusSuspended = false;
  // The top-level window (a form) records its own active control; focusing a control activates
  // its window, as on the classic desktop.
  if (control)
    if (TWinControl* top = control->TopLevelParent()) {
      top->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
      if (top->HandleAllocated() && MayActivate(*top) && FFocus == control)
        ActivateWindow(top->Handle());
      // A CM_FOCUSCHANGED or activation handler moved the focus elsewhere; that change has already
      // sent its own messages.
      if (FFocus != control) return;
    }
  if (oldHandle) SendMessage(oldHandle, WM_KILLFOCUS, newHandle, 0);
  if (newHandle && IsWindow(newHandle)) SendMessage(newHandle, WM_SETFOCUS, oldHandle, 0);
  // The exit of the old control runs before the entry of the new one; handlers may free either.
  if (oldHandle && IsWindow(oldHandle)) SendMessage(oldHandle, CM_EXIT, 0, 0);
  if (newHandle && IsWindow(newHandle) && FFocus == Find(newHandle))
    SendMessage(newHandle, CM_ENTER, 0, 0);
}

void TWindowSystem::SetCapture(TControl* control) {
  if (control == FCapture) return;
  TControl* old = FCapture;
  FCapture = control;
  // A capture given once the buttons are up (a menu opened by a release) is not the press's.
  if (control) FCaptureInPress = FButtons.Bits() != 0;
  FBackend.SetPointerCapture(control != nullptr);
  if (old) old->Perform(WM_CAPTURECHANGED, 0, 0);
}

void TWindowSystem::ControlGone(TControl* control) {
  DragControlGone(control);
  if (FHintControl == control) CancelHint(false);
  if (FCapture == control) FCapture = nullptr;
  if (FKeyCapture == control) FKeyCapture = nullptr;
  if (FHover == control) FHover = nullptr;
  if (FLastClickControl == control) FLastClickControl = nullptr;
  if (FMouseTarget == control) FMouseTarget = nullptr;
  if (FFocus == control) FFocus = nullptr;
  // The backend's pointer capture is released whenever no capture remains.
  if (FCapture == nullptr) FBackend.SetPointerCapture(false);
}

void TWindowSystem::ControlHiddenOrDisabled(TControl* control) {
  // Asked first: the exit handlers below may free the control.
  HWND hiddenActive = 0;
  if (TWinControl* win = control->AsWinControl();
      win && win->HandleAllocated() && win->Handle() == FActiveWindow && !win->Visible())
    hiddenActive = FActiveWindow;
  // A control counts as within itself, so hiding a control affects its own focus and capture as
  // well as its descendants'.
  auto within = [control](TControl* c) {
    for (TControl* p = c; p != nullptr; p = p->Parent())
      if (p == control) return true;
    return false;
  };
  if (FCapture && within(FCapture)) SetCapture(nullptr);
  if (FHover && within(FHover)) FHover = nullptr;
  if (FFocus && within(FFocus)) SetFocus(nullptr);
  if (hiddenActive != 0) ActiveWindowGone(hiddenActive);
}

void TWindowSystem::ControlRemoved(TControl* control) {
  ControlHiddenOrDisabled(control);
  // The form that recorded it (or a child of it) as its active control forgets it.
  if (TWinControl* top = control->TopLevelParent())
    top->Perform(CM_CONTROLREMOVED, 0, reinterpret_cast<LPARAM>(control));
}

void TWindowSystem::ReportException(TObject* sender) {
  if (FExceptionHandler) {
    FExceptionHandler(sender);
    return;
  }
  try {
    // Rethrows the exception being handled to reach its message, so this must run inside a catch
    // block.
    throw;
  } catch (const std::exception& e) {
    std::cerr << "Exception: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Exception: Unknown exception" << std::endl;
  }
}

void TWindowSystem::HandlerFailed(TControl* sender) {
  // The held buttons and the pressed state of the last mouse target are cleared, so the next press
  // starts a fresh gesture.
  FButtons = {};
  if (FMouseTarget) {
    FMouseTarget->SetControlState(FMouseTarget->ControlState() &
                                  ~static_cast<TControlState>(csLButtonDown | csClicked));
  }
  if (TControl* holder = FCapture) {
    FCapture = nullptr;
    FBackend.SetPointerCapture(false);
    try {
      // The capture is cleared before notifying its holder, so a handler that throws again cannot
      // leave it set.
      holder->Perform(WM_CAPTURECHANGED, 0, 0);
    } catch (...) {
      // The first failure is the one reported.
    }
  }
  ReportException(sender);
}

// ---- public functions --------------------------------------------------------------------

LRESULT SendMessage(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  // Sent synchronously through the control's WndProc. An unknown handle returns 0 without calling
  // anything.
  TWinControl* control = FindControl(window);
  if (!control) return 0;
  TMessage m{msg, wParam, lParam, 0};
  control->WndProc(m);
  return m.Result;
}

bool PostMessage(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  // Returns false, posting nothing, for handles that are not registered windows.
  if (!IsWindow(window)) return false;
  // Get throws EWindowError when no window system is current.
  TWindowSystem::Get().Post(window, msg, wParam, lParam);
  return true;
}

bool IsWindow(HWND window) {
  return FindControl(window) != nullptr;
}

TWinControl* FindControl(HWND window) {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws ? ws->Find(window) : nullptr;
}

HWND GetDesktopWindow() {
  return TWindowSystem::Desktop;
}

HWND SetParent(HWND child, HWND newParent) {
  TWindowSystem& ws = TWindowSystem::Get();
  const HWND old = ws.WindowParent(child);
  ws.SetWindowParent(child, newParent);
  if (TWinControl* control = ws.Find(child)) {
    // A window that became top-level gets a surface created or updated at once.
    if (ws.IsTopLevel(child)) ws.SyncSurface(*control);
  }
  return old;
}

HWND GetParent(HWND window) {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws ? ws->WindowParent(window) : 0;
}

void BringWindowToTop(HWND window) {
  if (TWindowSystem* ws = TWindowSystem::Current()) ws->BringToFront(window);
}

HWND GetFocus() {
  TWindowSystem* ws = TWindowSystem::Current();
  TWinControl* focus = ws ? ws->Focus() : nullptr;
  return focus ? focus->Handle() : 0;
}

HWND GetActiveWindow() {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws ? ws->ActiveWindow() : 0;
}

TControl* GetCaptureControl() {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws ? ws->Capture() : nullptr;
}

void SetCaptureControl(TControl* control) {
  TWindowSystem::Get().SetCapture(control);
}

void SetKeyboardCapture(TWinControl* control) {
  TWindowSystem::Get().SetKeyboardCapture(control);
}

TWinControl* GetKeyboardCapture() {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws ? ws->KeyboardCapture() : nullptr;
}

TShiftState GetKeyboardShift() {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws ? ws->KeyboardShift() : TShiftState{};
}

TSize GetScreenSize() {
  TWindowSystem* ws = TWindowSystem::Current();
  // Each query returns an empty or zero value when no window system is current.
  return ws ? ws->Backend()->ScreenSize() : TSize{};
}

void UpdateAllWindows() {
  if (TWindowSystem* ws = TWindowSystem::Current()) ws->UpdateAll();
}

std::string ClipboardText() {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws ? ws->Backend()->ClipboardText() : std::string();
}

void SetClipboardText(const std::string& text) {
  if (TWindowSystem* ws = TWindowSystem::Current()) ws->Backend()->SetClipboardText(text);
}

}  // namespace tk

#include "window/WindowSystem.h"

#include <algorithm>

#include "tk/Application.h"
#include "tk/Form.h"
#include "tk/Window.h"

namespace tk {

TWindowSystem& TWindowSystem::Get() {
  static TWindowSystem system;
  return system;
}

TBackend* TWindowSystem::Backend() const {
  return (Application && Application->Initialized()) ? &Application->Backend() : nullptr;
}

HWND TWindowSystem::Register(TWinControl* control, HWND parent, std::uint32_t style,
                             std::uint32_t exStyle) {
  // Handles are never reused, so a message posted to a destroyed window cannot reach a new one.
  const HWND handle = FNextHandle++;
  FWindows[handle] = Window{control, parent == 0 ? Desktop : parent, style, exStyle};
  if (IsTopLevel(handle)) FStacking.push_back(handle);
  return handle;
}

void TWindowSystem::Unregister(HWND window) {
  DestroySurface(window);
  FWindows.erase(window);
  std::erase(FStacking, window);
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
  if (TBackend* backend = Backend()) backend->Wake();
}

bool TWindowSystem::DeliverPosted() {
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
        HandlerFailed(Find(p.Window));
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
  if (std::find(FStacking.begin(), FStacking.end(), topLevel) == FStacking.end()) return;
  std::erase(FStacking, topLevel);
  FStacking.push_back(topLevel);
}

void TWindowSystem::SetFocus(TWinControl* control) {
  if (control == FFocus) return;
  TWinControl* old = FFocus;
  const HWND oldHandle = old ? old->Handle() : 0;
  const HWND newHandle = control ? control->Handle() : 0;
  FFocus = control;
  if (control) {
    if (auto* form = dynamic_cast<TForm*>(control->TopLevelParent()))
      form->FActiveControl = control;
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
  if (TBackend* backend = Backend()) backend->SetPointerCapture(control != nullptr);
  if (old) old->Perform(WM_CAPTURECHANGED, 0, 0);
}

void TWindowSystem::ControlGone(TControl* control) {
  if (FCapture == control) FCapture = nullptr;
  if (FHover == control) FHover = nullptr;
  if (FLastClickControl == control) FLastClickControl = nullptr;
  if (FMouseTarget == control) FMouseTarget = nullptr;
  if (FFocus == control) FFocus = nullptr;
  if (FCapture == nullptr)
    if (TBackend* backend = Backend()) backend->SetPointerCapture(false);
}

void TWindowSystem::ControlHiddenOrDisabled(TControl* control) {
  auto within = [control](TControl* c) {
    for (TControl* p = c; p != nullptr; p = p->Parent())
      if (p == control) return true;
    return false;
  };
  if (FCapture && within(FCapture)) SetCapture(nullptr);
  if (FHover && within(FHover)) FHover = nullptr;
  if (FFocus && within(FFocus)) SetFocus(nullptr);
}

void TWindowSystem::ControlRemoved(TControl* control) {
  ControlHiddenOrDisabled(control);
  auto within = [control](const TControl* c) {
    for (const TControl* p = c; p != nullptr; p = p->Parent())
      if (p == control) return true;
    return false;
  };
  for (TWinControl* p = control->Parent(); p != nullptr; p = p->Parent())
    if (auto* form = dynamic_cast<TForm*>(p))
      if (form->FActiveControl && within(form->FActiveControl)) form->FActiveControl = nullptr;
}

void TWindowSystem::HandlerFailed(TControl* sender) {
  FButtons = {};
  if (FMouseTarget) {
    FMouseTarget->SetControlState(FMouseTarget->ControlState() &
                                  ~static_cast<TControlState>(csLButtonDown | csClicked));
  }
  if (TControl* holder = FCapture) {
    FCapture = nullptr;
    if (TBackend* backend = Backend()) backend->SetPointerCapture(false);
    try {
      holder->Perform(WM_CAPTURECHANGED, 0, 0);
    } catch (...) {
      // The first failure is the one reported.
    }
  }
  if (Application) Application->HandleException(sender);
}

void TWindowSystem::Reset() {
  FQueue.clear();
  FFocus = nullptr;
  FCapture = nullptr;
  FHover = nullptr;
  FMouseTarget = nullptr;
  FLastClickControl = nullptr;
  FKeyShift = {};
  FButtons = {};
  FTopLevels.clear();
  FStacking.clear();
  FWindows.clear();
}

// ---- public functions --------------------------------------------------------------------

LRESULT SendMessage(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = TWindowSystem::Get().Find(window);
  if (!control) return 0;
  TMessage m{msg, wParam, lParam, 0};
  control->WndProc(m);
  return m.Result;
}

bool PostMessage(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return false;
  TWindowSystem::Get().Post(window, msg, wParam, lParam);
  return true;
}

bool IsWindow(HWND window) {
  return TWindowSystem::Get().Find(window) != nullptr;
}

TWinControl* FindControl(HWND window) {
  return TWindowSystem::Get().Find(window);
}

HWND GetDesktopWindow() {
  return TWindowSystem::Desktop;
}

HWND SetParent(HWND child, HWND newParent) {
  TWindowSystem& ws = TWindowSystem::Get();
  const HWND old = ws.WindowParent(child);
  ws.SetWindowParent(child, newParent);
  if (TWinControl* control = ws.Find(child)) {
    if (ws.IsTopLevel(child)) ws.SyncSurface(*control);
  }
  return old;
}

HWND GetParent(HWND window) {
  return TWindowSystem::Get().WindowParent(window);
}

HWND GetFocus() {
  TWinControl* focus = TWindowSystem::Get().Focus();
  return focus ? focus->Handle() : 0;
}

TControl* GetCaptureControl() {
  return TWindowSystem::Get().Capture();
}

void SetCaptureControl(TControl* control) {
  TWindowSystem::Get().SetCapture(control);
}

void UpdateAllWindows() {
  TWindowSystem::Get().UpdateAll();
}

}  // namespace tk

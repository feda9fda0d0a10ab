/*
 * Implements the window system's bookkeeping and the free handle-based functions built on it. A
 * parentless control is adopted when its window registers, and FRoots lets the destructor clear
 * each adopted root's back pointer. Unregistering a window removes its surface, its timers and its
 * table entry, then tells the input router. Control lifecycle notices fan out to the accessibility
 * sink, the drag, the tooltips and the input router. The free functions go through
 * CurrentWindowSystem: queries return an empty value with no application, while calls that must
 * act throw EWindowError through RequireWindowSystem.
 */
#include "WindowSystem.h"

#include <exception>

#include "tk/core/Exceptions.h"
#include "tk/window/Clipboard.h"
#include "tk/window/Window.h"

namespace tk {

TWindowSystem::TWindowSystem(TBackend& backend) : FBackend(backend) {}

TWindowSystem::~TWindowSystem() {
  // The tooltip window is a window: it goes while the table can still unregister it.
  FTooltips.DestroyWindow();
  // Control trees that outlive the window system act as with no application from now on.
  for (TControl* root : FRoots) root->FWindowSystem = nullptr;
}

// Only roots hold FWindowSystem (set by Adopt), so the walk goes up the parent pointers, and a
// child's own field is never consulted.
TWindowSystem* WindowSystemOf(const TControl& control) {
  const TControl* root = &control;
  while (root->FParent) root = root->FParent;
  return root->FWindowSystem;
}

TWindowSystem& RequireWindowSystem(TWindowSystem* ws) {
  if (!ws) throw EWindowError("No application: the window system is not running");
  return *ws;
}

// Only a control with no parent is adopted, before its handle is made, so WindowSystemOf finds
// this system from then on; registering a child leaves its root as it is.
HWND TWindowSystem::Register(TWinControl* control, HWND parent, std::uint32_t style,
                             std::uint32_t exStyle) {
  if (!control->Parent()) Adopt(*control);
  return FWindows.Register(control, parent, style, exStyle);
}

// Adopting a root this system already holds does nothing; a root held by another window system is
// released there first, so a root sits in at most one FRoots set.
void TWindowSystem::Adopt(TControl& root) {
  if (root.FWindowSystem == this) return;
  if (root.FWindowSystem) root.FWindowSystem->Release(root);
  root.FWindowSystem = this;
  FRoots.insert(&root);
}

// A root that belongs to another window system is left alone, so this never clears a pointer it
// did not set.
void TWindowSystem::Release(TControl& root) {
  if (root.FWindowSystem != this) return;
  FRoots.erase(&root);
  root.FWindowSystem = nullptr;
}

void TWindowSystem::Unregister(HWND window) {
  FPainter.DestroySurface(window);
  FLoop.KillTimers(window);
  FWindows.Unregister(window);
  FInput.ActiveWindowGone(window);
}

// Surfaces are per-top-level state, so a window that stops being top-level loses its surface here;
// a window that becomes top-level gets none from this call.
void TWindowSystem::SetWindowParent(HWND window, HWND parent) {
  if (FWindows.SetWindowParent(window, parent)) FPainter.DestroySurface(window);
}

void TWindowSystem::ControlGone(TControl* control) {
  if (FAccessibleSink) FAccessibleSink->AccessibleGone(*control);
  FDrag.ControlGone(control);
  FTooltips.ControlGone(control);
  FInput.ControlGone(control);
}

void TWindowSystem::ControlHiddenOrDisabled(TControl* control) {
  FInput.ControlHiddenOrDisabled(control);
}

// Removal is treated as hiding first, so focus, capture and hover are dropped before the top-level
// form is told.
void TWindowSystem::ControlRemoved(TControl* control) {
  ControlHiddenOrDisabled(control);
  // Its top-level window is told, so that a subclass keeps no pointer to it.
  if (TWinControl* top = control->TopLevelParent()) top->ControlRemoved(control);
}

void TWindowSystem::FocusedControlChanged(TWinControl& top, TWinControl* control) {
  top.FocusedControlChanged(control);
}

// An installed handler replaces the stderr report entirely and gets only the sender.
void TWindowSystem::ReportException(TObject* sender) {
  if (FExceptionHandler) {
    FExceptionHandler(sender);
    return;
  }
  ReportExceptionToStderr(std::current_exception());
}

// The router is reset before the report, so the reset has happened even if the installed handler
// throws.
void TWindowSystem::HandlerFailed(TControl* sender) {
  FInput.ResetAfterFailure();
  ReportException(sender);
}

// ---- public functions --------------------------------------------------------------------

std::vector<TWinControl*> TopLevelWindows() {
  // With no application the list is empty; otherwise it runs from bottom to top, with stay-on-top
  // windows last.
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Windows().TopLevelWindows() : std::vector<TWinControl*>{};
}

void NotifyAccessible(TControl& control, TAccessibleEvent event) {
  // The application's bridge hears of controls whose window is not made yet too (a popup told
  // shown before its handle exists).
  TWindowSystem* ws = CurrentWindowSystem();
  if (ws && ws->AccessibleSink()) ws->AccessibleSink()->AccessibleChanged(control, event);
}

// Runs the control's WndProc at once and returns its Result; an unknown handle, or no application,
// yields 0 without any call.
LRESULT SendMessage(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(window);
  if (!control) return 0;
  TMessage m{msg, wParam, lParam, 0};
  control->WndProc(m);
  return m.Result;
}

// IsWindow is already false with no application, so RequireWindowSystem is reached only when a
// window system exists.
bool PostMessage(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return false;
  RequireWindowSystem(CurrentWindowSystem()).Loop().Post(window, msg, wParam, lParam);
  return true;
}

bool IsWindow(HWND window) {
  return FindControl(window) != nullptr;
}

TWinControl* FindControl(HWND window) {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Windows().Find(window) : nullptr;
}

// Desktop is the fixed handle 1; handles are counted from 2, so it is never in the table, and Find
// returns nullptr for it.
HWND GetDesktopWindow() {
  return TWindowTable::Desktop;
}

// Returns the previous parent, or 0 for an unknown handle. A window that is top-level afterwards
// has its surface synced, whether it became top-level now or already was one.
HWND SetParent(HWND child, HWND newParent) {
  TWindowSystem& ws = RequireWindowSystem(CurrentWindowSystem());
  const HWND old = ws.Windows().WindowParent(child);
  ws.SetWindowParent(child, newParent);
  if (TWinControl* control = ws.Windows().Find(child)) {
    if (ws.Windows().IsTopLevel(child)) ws.Painter().SyncSurface(*control);
  }
  return old;
}

HWND GetParent(HWND window) {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Windows().WindowParent(window) : 0;
}

// The table's order changes first; the backend surface is raised only when the painter has one (a
// nonzero id).
void BringWindowToTop(HWND window) {
  TWindowSystem* ws = CurrentWindowSystem();
  if (!ws) return;
  ws->Windows().BringToFront(window);
  if (const TSurfaceId surface = ws->Painter().SurfaceOf(window))
    ws->Backend().RaiseSurface(surface);
}

HWND GetFocus() {
  TWindowSystem* ws = CurrentWindowSystem();
  TWinControl* focus = ws ? ws->Input().Focus() : nullptr;
  return focus ? focus->Handle() : 0;
}

HWND GetActiveWindow() {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Input().ActiveWindow() : 0;
}

TControl* GetCaptureControl() {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Input().Capture() : nullptr;
}

// Setting either capture needs an application and throws EWindowError without one, unlike the
// getters, which return nullptr.
void SetCaptureControl(TControl* control) {
  RequireWindowSystem(CurrentWindowSystem()).Input().SetCapture(control);
}

void SetKeyboardCapture(TWinControl* control) {
  RequireWindowSystem(CurrentWindowSystem()).Input().SetKeyboardCapture(control);
}

TWinControl* GetKeyboardCapture() {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Input().KeyboardCapture() : nullptr;
}

TShiftState GetKeyboardShift() {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Input().KeyboardShift() : TShiftState{};
}

TSize GetScreenSize() {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Backend().ScreenSize() : TSize{};
}

void UpdateAllWindows() {
  if (TWindowSystem* ws = CurrentWindowSystem()) ws->Painter().UpdateAll();
}

// Without an application the clipboard reads as empty, and SetClipboardText drops the text.
std::string ClipboardText() {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws ? ws->Backend().ClipboardText() : std::string();
}

void SetClipboardText(const std::string& text) {
  if (TWindowSystem* ws = CurrentWindowSystem()) ws->Backend().SetClipboardText(text);
}

}  // namespace tk

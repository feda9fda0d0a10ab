#pragma once
// The window system: the parts below, on the backend it was handed, and what concerns them all
// (a control that goes away, a handler that failed). A TWindowContext (owned by the application
// object) creates it.
//
// How code reaches it: a control through its top-level parent (WindowSystemOf: the root of its
// parent chain learns the window system when its handle is made); the free handle-based functions
// of tk/Window.h, TTimer and a top-level window's first handle through CurrentWindowSystem, the
// one current-application accessor, which the window context sets and clears.
//
//   TWindowTable   window handles, parents, styles, stacking order      WindowTable.h
//   TEventLoop     posted messages, timers, timer sinks                 EventLoop.h
//   TPainter       per-top-level state: surface, back buffer, invalid   Painter.h, TopLevelState.h
//                  region; painting and presenting
//   TInputRouter   focus, capture, hover, routing of pointer and keys   InputRouter.h
//   TDragDrop      the in-application drag                              DragDrop.h
//   TTooltips      the hint window                                      Tooltips.h

#include <cstdint>
#include <functional>
#include <unordered_set>

#include "DragDrop.h"
#include "EventLoop.h"
#include "InputRouter.h"
#include "Painter.h"
#include "Tooltips.h"
#include "WindowTable.h"
#include "tk/core/Messages.h"
#include "tk/platform/Backend.h"
#include "tk/window/Control.h"
#include "tk/window/WinControl.h"

namespace tk {

class TWindowSystem {
 public:
  explicit TWindowSystem(TBackend& backend);
  ~TWindowSystem();
  TWindowSystem(const TWindowSystem&) = delete;
  TWindowSystem& operator=(const TWindowSystem&) = delete;

  TBackend& Backend() const { return FBackend; }
  TWindowTable& Windows() { return FWindows; }
  const TWindowTable& Windows() const { return FWindows; }
  TEventLoop& Loop() { return FLoop; }
  TPainter& Painter() { return FPainter; }
  TInputRouter& Input() { return FInput; }
  TDragDrop& Drag() { return FDrag; }
  TTooltips& Tooltips() { return FTooltips; }

  // Window handles: registering a window, and destroying one (with its surface and timers).
  // Registering a window makes the root of its control tree belong to this window system.
  HWND Register(TWinControl* control, HWND parent, std::uint32_t style, std::uint32_t exStyle);
  void Unregister(HWND window);
  void SetWindowParent(HWND window, HWND parent);

  // `root` (a control with no parent) belongs to this window system until either goes.
  void Adopt(TControl& root);
  // A control that is no root any more, or goes: it stops holding this window system.
  void Release(TControl& control);
  // A control that goes away loses focus, capture, hover, its drag and its tooltip silently.
  void ControlGone(TControl* control);
  // A hidden or disabled control (or one whose parent is) loses focus, capture and hover.
  void ControlHiddenOrDisabled(TControl* control);
  // A control that leaves its parent: as hidden, and its top-level window (a form) is told, so
  // that it keeps no pointer to it.
  void ControlRemoved(TControl* control);
  // The focus moved to `control`, under the top-level window `top`.
  void FocusedControlChanged(TWinControl& top, TWinControl* control);

  // Called from a catch block when a handler failed during input routing, a posted message or a
  // paint: undoes what the interrupted gesture left behind (the capture, the held buttons, the
  // pressed state of the control that got the press) and has the exception reported.
  // `sender` is a live control or nullptr.
  void HandlerFailed(TControl* sender);
  // Who reports exceptions that handlers raised (the application installs itself); without one
  // they are written to stderr. Called from a catch block, so std::current_exception is the one.
  void SetExceptionHandler(std::function<void(TObject* sender)> handler) {
    FExceptionHandler = std::move(handler);
  }
  void ReportException(TObject* sender);

  // The accessibility bridge that listens, or nullptr (then notifications cost one test).
  TAccessibleSink* AccessibleSink() const { return FAccessibleSink; }
  void SetAccessibleSink(TAccessibleSink* sink) { FAccessibleSink = sink; }

 private:
  TBackend& FBackend;
  std::function<void(TObject*)> FExceptionHandler;
  TAccessibleSink* FAccessibleSink = nullptr;
  // The roots that hold a pointer to this window system: cleared when it goes.
  std::unordered_set<TControl*> FRoots;
  // In the order they are built; the tooltips (a window) go first.
  TWindowTable FWindows;
  TEventLoop FLoop{*this};
  TPainter FPainter{*this};
  TInputRouter FInput{*this};
  TDragDrop FDrag{*this};
  TTooltips FTooltips{*this};
};

// The current application's window system, or nullptr when no application runs: the one
// current-application accessor (defined with TWindowContext, which sets and clears it). Only the
// free functions of tk/Window.h (handle-based, and NotifyAccessible: the bridge is the
// application's), TTimer and the first handle of a top-level window read it.
TWindowSystem* CurrentWindowSystem();
// The window system of the control's top-level parent (the root of its parent chain), or nullptr
// when that tree never had a handle: then the control acts as it does with no application.
TWindowSystem* WindowSystemOf(const TControl& control);
// `ws`, or EWindowError when it is nullptr: for the calls that cannot be a no-op without one.
TWindowSystem& RequireWindowSystem(TWindowSystem* ws);

// Sends a paint-family message (WM_PAINT, WM_ERASEBKGND, WM_NCPAINT) with a canvas on the given
// area of a back buffer: `origin` is the control's (client or outer) origin in the buffer.
void SendPaint(TControl& control, std::uint32_t msg, TPixelBuffer buffer, TPoint origin,
               const TRegion& clip);

}  // namespace tk

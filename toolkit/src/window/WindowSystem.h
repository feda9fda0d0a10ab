#pragma once
// The window system's tables: window handles, the message queue, top-level surfaces with their
// back buffers, focus, capture, pointer state and timers, on the backend it was handed. A
// TWindowContext (owned by the application object) creates it and makes it current for its
// lifetime; the free functions of tk/Window.h act on the current one.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tk/Backend.h"
#include "tk/Bitmap.h"
#include "tk/Control.h"
#include "tk/Messages.h"
#include "tk/PixelBuffer.h"
#include "tk/Region.h"
#include "tk/WinControl.h"

namespace tk {

// Objects reused by a recursive operation, one per level of nesting. A lease lends the current
// level's object until the lease ends; `reset` runs on it then, so nothing is kept in between.
template <class T>
class TPerLevel {
 public:
  class TLease {
   public:
    TLease(TPerLevel& owner, void (*reset)(T&)) : FOwner(owner), FReset(reset) {
      if (FOwner.FItems.size() <= FOwner.FDepth) FOwner.FItems.push_back(std::make_unique<T>());
      FItem = FOwner.FItems[FOwner.FDepth++].get();
    }
    ~TLease() {
      FReset(*FItem);
      --FOwner.FDepth;
    }
    TLease(const TLease&) = delete;
    TLease& operator=(const TLease&) = delete;
    T& operator*() const { return *FItem; }

   private:
    TPerLevel& FOwner;
    void (*FReset)(T&);
    T* FItem = nullptr;
  };

 private:
  std::vector<std::unique_ptr<T>> FItems;
  std::size_t FDepth = 0;
};

class TWindowSystem : public TInputSink {
 public:
  explicit TWindowSystem(TBackend& backend);
  ~TWindowSystem() override;
  TWindowSystem(const TWindowSystem&) = delete;
  TWindowSystem& operator=(const TWindowSystem&) = delete;

  // The current window system: nullptr when no application exists.
  static TWindowSystem* Current();
  // The current window system; throws EWindowError when no application exists.
  static TWindowSystem& Get();

  // Window table.
  HWND Register(TWinControl* control, HWND parent, std::uint32_t style, std::uint32_t exStyle);
  void Unregister(HWND window);
  TWinControl* Find(HWND window) const;
  HWND WindowParent(HWND window) const;
  void SetWindowParent(HWND window, HWND parent);
  bool IsTopLevel(HWND window) const;
  static constexpr HWND Desktop = 1;

  // Queue. Posted messages are delivered in order after the current handler returns.
  void Post(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
  bool DeliverPosted();
  bool HasPosted() const { return !FQueue.empty(); }

  // Timers on the backend's clock (Timers.cpp). A due timer posts one WM_TIMER; a timer that
  // fell several intervals behind still posts one, and runs on from now.
  void SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs);
  bool KillTimer(HWND window, std::uintptr_t id);
  // Timer sinks: handles that are not windows, whose WM_TIMER runs a callback (TTimer).
  HWND RegisterTimerSink(std::function<void()> onTimer);
  void UnregisterTimerSink(HWND sink);
  // Posts WM_TIMER for the due timers; returns whether any was due.
  bool PostDueTimers();
  int MsUntilNextTimer() const;

  // Painting. Rectangles are in the control's own outer coordinates.
  // Marks an area for repainting, whatever windows it shows (an area a child left, say).
  void Invalidate(const TControl& control, const TRect& rect);
  // Marks a control's own pixels for repainting: a window that clips its children leaves their
  // areas to them, as their pixels are still right.
  void InvalidateOwn(const TControl& control);
  // Paints the invalid area of a top-level window into its back buffer now; what it painted
  // reaches the screen at the next PresentAll.
  void UpdateWindow(TWinControl& topLevel);
  // Paints the invalid area inside a control's window (its own window, or its parent's for a
  // windowless control) now; invalid areas elsewhere wait for the message loop.
  void UpdateControl(const TControl& control);
  // Paints every window's invalid area, then presents.
  void UpdateAll();
  // Presents what was painted since the last present, once per window: called once per turn of
  // the message loop, so several repaints in one turn cost one transfer to the screen.
  void PresentAll();
  bool HasPendingPaints() const;
  // Keeps the backend surface of a top-level window in step with the control.
  void SyncSurface(TWinControl& topLevel);
  void DestroySurface(HWND window);
  const TBitmap* BackBuffer(HWND topLevel) const;
  // Top-level windows from the bottom of the stacking order to the top.
  std::vector<TWinControl*> TopLevelWindows() const;
  void BringToFront(HWND topLevel);

  // Focus and capture.
  TWinControl* Focus() const { return FFocus; }
  void SetFocus(TWinControl* control);
  TControl* Capture() const { return FCapture; }
  TWinControl* KeyboardCapture() const { return FKeyCapture; }
  void SetKeyboardCapture(TWinControl* control) { FKeyCapture = control; }
  void SetCapture(TControl* control);
  // A control that goes away, or is hidden or disabled, loses focus, capture and hover.
  void ControlGone(TControl* control);
  void ControlHiddenOrDisabled(TControl* control);
  // A control that leaves its parent: as hidden, and no form keeps it as its active control.
  void ControlRemoved(TControl* control);
  // Called from a catch block when a handler failed during input routing, a posted message or a
  // paint: undoes what the interrupted gesture left behind (the capture, the held buttons, the
  // pressed state of the control that got the press) and has the application report the
  // exception. `sender` is a live control or nullptr.
  void HandlerFailed(TControl* sender);
  // Who reports exceptions that handlers raised (the application installs itself); without one
  // they are written to stderr. Called from a catch block, so std::current_exception is the one.
  void SetExceptionHandler(std::function<void(TObject* sender)> handler) {
    FExceptionHandler = std::move(handler);
  }
  void ReportException(TObject* sender);
  TShiftState KeyboardShift() const { return FKeyShift; }

  // Input from the backend (screen coordinates).
  void PointerMove(TPoint screen, TShiftState shift) override;
  void PointerButton(TPoint screen, TMouseButton button, bool down, TShiftState shift) override;
  void PointerWheel(TPoint screen, int delta, TShiftState shift) override;
  void Key(std::uint16_t virtualKey, bool down, TShiftState shift) override;
  void Text(std::string_view utf8) override;
  void CloseRequested(TSurfaceId surface) override;
  void Exposed(TSurfaceId surface) override;
  void Moved(TSurfaceId surface, TPoint screen) override;
  void Resized(TSurfaceId surface, TSize client) override;
  void ActiveChanged(TSurfaceId surface) override;

  // Activation (Activation.cpp). One top-level window is active while the program has the
  // display's keyboard focus; 0 when another program has it. The focused control keeps its
  // place while its window is inactive, but shows no focus (Focused() is false) and has had
  // WM_KILLFOCUS; it gets WM_SETFOCUS again when the window is activated.
  HWND ActiveWindow() const { return FActiveWindow; }
  // Makes `window` (a top-level window that may activate, or 0) the active one: WM_ACTIVATE to
  // the old and the new window, the focus suspended or resumed, the application told when it
  // becomes active or inactive as a whole. `how` is WA_ACTIVE or WA_CLICKACTIVE.
  void ActivateWindow(HWND window, std::uint16_t how = WA_ACTIVE);
  // Whether the focus is shown: its window is active.
  bool FocusShown() const { return FFocus && !FFocusSuspended; }
  static bool MayActivate(const TWinControl& topLevel);
  // The program is ending: windows going away activate no others and nobody is told.
  void ShutDown();
  void SetActivationHandler(std::function<void(bool active)> handler) {
    FActivationHandler = std::move(handler);
  }

  TBackend* Backend() const { return &FBackend; }

  // The in-application drag (Drag.cpp). A pending drag becomes active once the pointer has moved
  // its threshold from the start; an active one asks the control under the pointer to accept the
  // source and drops on release.
  void BeginDrag(TControl* source, bool immediate, int threshold);
  void EndDrag(bool drop);
  TControl* DragSource() const { return FDrag.Source; }
  bool DragActive() const { return FDrag.Source && FDrag.Active; }

  // The pointer shape: the drag's, else that of the control under the pointer (or holding the
  // capture), its parents' where it has the default; sent to the backend when it changes.
  void UpdateCursor();
  TCursor CurrentCursor() const { return FCursor; }

  // Tooltips (Hints.cpp): shown after the pointer rests on a control with ShowHint and a hint,
  // hidden when the pointer leaves it, on a press or a key, and after a while.
  static constexpr unsigned kHintPauseMs = 500;
  static constexpr unsigned kHintHideMs = 5000;
  TWinControl* HintWindow() const { return FHintWindow; }

 private:
  struct Window {
    TWinControl* Control = nullptr;
    HWND Parent = 0;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
  };
  struct TopLevel {
    TSurfaceId Surface = 0;
    bool SurfaceVisible = false;
    TRect SurfaceBounds;
    std::string Title;
    TBitmap Buffer;
    TRegion Dirty;
    // Painted into the back buffer but not yet presented.
    TRect Unpresented;
    bool Painting = false;
  };

  // The routing behind the input entry points, which catch what handlers throw.
  void RoutePointerMove(TPoint screen, TShiftState shift);
  void RoutePointerButton(TPoint screen, TMouseButton button, bool down, TShiftState shift);
  // The button message itself, to the capture holder or the control under the pointer.
  void RouteButtonMessage(TPoint screen, TMouseButton button, bool down, TShiftState shift);
  void RoutePointerWheel(TPoint screen, int delta, TShiftState shift);
  void RouteKey(std::uint16_t virtualKey, bool down, TShiftState shift);
  void RouteText(std::string_view utf8);
  // Drag steps: true when the drag took the pointer event.
  bool DragPointerMove(TPoint screen);
  bool DragPointerButton(TPoint screen, bool down);
  void DragControlGone(TControl* control);
  void HintPointerMove(TControl* target);
  void CancelHint(bool suppressUntilLeave);
  void HintTimer();
  void ShowHintFor(TControl* control);
  void DestroyHintWindow();
  TControl* HitTest(TPoint screen, TPoint& client) const;
  // Drops a capture whose holder, or one of its parents, is disabled or hidden.
  void DropUnusableCapture();
  void SendMouse(TControl* target, std::uint32_t msg, TPoint client, TShiftState shift);
  TopLevel& TopLevelOf(HWND window);
  void PaintTree(TWinControl& control, TopLevel& top, TPoint origin, const TRegion& clip);
  // Paints the invalid part of `area` (all of it without one) of a top-level window.
  void UpdateArea(TWinControl& topLevel, const TRect* area);
  TWinControl* SurfaceOwner(TSurfaceId surface) const;
  void PresentWindow(TopLevel& top);

  TBackend& FBackend;
  std::unordered_map<HWND, Window> FWindows;
  std::unordered_map<HWND, TopLevel> FTopLevels;
  std::vector<HWND> FStacking;
  HWND FNextHandle = 2;
  struct Posted {
    HWND Window;
    TMessage Message;
  };
  std::deque<Posted> FQueue;

  TWinControl* FFocus = nullptr;
  // The focused control's window is inactive: it has had WM_KILLFOCUS and shows no focus.
  bool FFocusSuspended = false;
  HWND FActiveWindow = 0;
  bool FShuttingDown = false;
  std::function<void(bool)> FActivationHandler;
  // Activates the next visible top-level window when the active one goes or hides.
  void ActiveWindowGone(HWND window);
  TControl* FCapture = nullptr;
  TControl* FHover = nullptr;
  TWinControl* FKeyCapture = nullptr;
  // The control that got the last mouse message: the one whose pressed state a failed handler
  // may leave behind.
  TControl* FMouseTarget = nullptr;
  std::function<void(TObject*)> FExceptionHandler;
  TShiftState FKeyShift;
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
  struct Timer {
    HWND Window;
    std::uintptr_t Id;
    unsigned Interval;
    std::uint64_t Due;
  };
  std::vector<Timer> FTimers;
  // The child lists that paint walks copy and the canvases of paint messages, one per nesting
  // level (a paint handler may start a nested paint of another window): kept between paints, so
  // a repaint allocates none.
  using ChildList = std::vector<std::pair<TControl*, std::weak_ptr<const void>>>;
  TPerLevel<ChildList> FPaintChildLists;
  TPerLevel<TCanvas> FPaintCanvases;
  friend void SendPaint(TControl&, std::uint32_t, TPixelBuffer, TPoint, const TRegion&);
  std::unordered_map<HWND, std::function<void()>> FTimerSinks;
  struct Drag {
    TControl* Source = nullptr;
    bool Active = false;
    TPoint Start;
    int Threshold = 0;
    TControl* Target = nullptr;
    bool Accepted = false;
    TPoint TargetPoint;  // the last pointer position in the target's client coordinates
  };
  Drag FDrag;
  TCursor FCursor = crDefault;
  TPoint FPointer;  // the last pointer position that was routed
  // Tooltip state: the control the pointer rests on, whether its hint is showing, and whether
  // it is done with (a press or the hide time) until the pointer leaves it.
  TControl* FHintControl = nullptr;
  bool FHintShown = false;
  bool FHintSuppressed = false;
  HWND FHintTimer = 0;
  TWinControl* FHintWindow = nullptr;
};

}  // namespace tk

namespace tk {
// Sends a paint-family message (WM_PAINT, WM_ERASEBKGND, WM_NCPAINT) with a canvas on the given
// area of a back buffer: `origin` is the control's (client or outer) origin in the buffer.
void SendPaint(TControl& control, std::uint32_t msg, TPixelBuffer buffer, TPoint origin,
               const TRegion& clip);
}  // namespace tk

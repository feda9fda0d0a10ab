#pragma once
// Tooltips: when the pointer rests on a control that shows its hint, a small window with the hint
// text appears below the pointer; it goes when the pointer leaves the control, on a press or a
// key, and after a while. The window is the window system's own: a borderless stay-on-top window
// that never takes the focus and that the pointer passes through.

#include "tk/core/Messages.h"

namespace tk {

class TControl;
class TWinControl;
class TWindowSystem;

class TTooltips {
 public:
  static constexpr unsigned kHintPauseMs = 500;
  static constexpr unsigned kHintHideMs = 5000;

  explicit TTooltips(TWindowSystem& system) : FSystem(system) {}
  ~TTooltips();
  TTooltips(const TTooltips&) = delete;
  TTooltips& operator=(const TTooltips&) = delete;

  // The tooltip window, or nullptr before the first tooltip.
  TWinControl* Window() const { return FWindow; }
  // The pointer moved over `target` (nullptr: over no control).
  void PointerMove(TControl* target);
  // Hides the tooltip; with `suppressUntilLeave`, the control shows none until the pointer
  // leaves it (a press or a key).
  void Cancel(bool suppressUntilLeave);
  void ControlGone(TControl* control);
  // Frees the tooltip window (the window system does so while it can still unregister it).
  void DestroyWindow();

 private:
  void Tick();
  void ShowFor(TControl* control);

  TWindowSystem& FSystem;
  // The control the pointer rests on, whether its hint is showing, and whether it is done with
  // (a press or the hide time) until the pointer leaves it.
  TControl* FControl = nullptr;
  bool FShown = false;
  bool FSuppressed = false;
  HWND FTimer = 0;
  TWinControl* FWindow = nullptr;
};

}  // namespace tk

#pragma once
// What the ATK bridge module asks of the program that loads it. The module is loaded only when a
// bus listens, so that GLib, ATK and D-Bus cost a program nothing otherwise; it reaches the
// toolkit's code, which lives in the program, through these virtual calls only.

#include <string>
#include <vector>

#include "tk/app/Application.h"
#include "tk/window/Control.h"
#include "tk/window/WinControl.h"

namespace tk {

class TAccessibilityHost {
 public:
  virtual ~TAccessibilityHost() = default;
  virtual TApplication& App() = 0;
  virtual TBackend& Backend() = 0;
  virtual void SetAccessibleSink(TAccessibleSink* sink) = 0;
  virtual std::vector<TWinControl*> TopLevelWindows() = 0;
  virtual std::string Label(const TControl& control) = 0;
  virtual TControl* LabelledBy(const TControl& control) = 0;
  virtual TPoint ClientToScreen(const TControl& control, TPoint p) = 0;
  virtual TWinControl* TopLevelParent(const TControl& control) = 0;
  // Reports the exception being handled, as the message loop reports a handler's.
  virtual void HandleException() = 0;
};

// The module's entry point: starts the bridge, or returns nullptr when it does not run.
using TStartAtkBridge = TApplicationService* (*)(TAccessibilityHost* host);
inline constexpr const char* kStartAtkBridge = "tk_start_atk_bridge";

}  // namespace tk

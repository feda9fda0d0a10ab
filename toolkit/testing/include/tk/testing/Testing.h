#pragma once
/// \file
/// Helpers for testing code built on the toolkit (tk::testing): an application on the headless
/// backend, and input that is queued into the backend and delivered by the message loop's input
/// stage before each helper returns, through the real routing (capture, hit testing, focus,
/// client coordinates). Posted messages and paints wait for ProcessMessages, as they would wait for
/// the next turn of the loop.

#include <string>
#include <string_view>

#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/backends/HeadlessBackend.h"
#include "tk/core/Messages.h"
#include "tk/graphics/Color.h"

namespace tk {
class TControl;
}

namespace tk::testing {

/// The global Application on a fresh headless backend for the lifetime of this object; torn down
/// (forms freed, window tables emptied) at scope exit.
class HeadlessApp {
 public:
  /// Creates the Application on a new headless backend whose screen has the given size.
  explicit HeadlessApp(TSize screen = {1280, 1024});
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;
  /// The headless backend, for what tests read or inject directly (the clock, the clipboard).
  THeadlessBackend& Backend() { return *FBackend; }

 private:
  TApplicationScope FScope;
  THeadlessBackend* FBackend;
};

/// Pointer input at screen coordinates.
void MouseDown(int sx, int sy, TMouseButton button = mbLeft, TShiftState shift = {});
/// Moves the pointer to the screen point.
void MouseMove(int sx, int sy, TShiftState shift = {});
/// Releases a button at the screen point.
void MouseUp(int sx, int sy, TMouseButton button = mbLeft, TShiftState shift = {});
/// Down and up at one point.
void Click(int sx, int sy, TMouseButton button = mbLeft);
/// Screen point of a control's client point.
TPoint ScreenPoint(const TControl& control, int x, int y);
/// Key down and up through the focused control.
void KeyPress(std::uint16_t virtualKey, TShiftState shift = {});
/// Characters as typed.
void TypeText(std::string_view utf8);
/// Posted messages, then pending paints.
void ProcessMessages();
/// Advances the headless clock (double clicks need presses close in time). Timers that fall due
/// on the way fire in order, each as often as its interval says, each followed by
/// ProcessMessages.
void AdvanceClock(std::uint64_t ms);
/// The on-screen pixel at the control's client (x, y), once the current turn of the loop has
/// presented what it repainted.
TColor PixelAt(const TControl& control, int x, int y);
/// What a person would see of a control (a form: its client area) as a PNG.
void SavePng(const TControl& control, const std::string& path);

}  // namespace tk::testing

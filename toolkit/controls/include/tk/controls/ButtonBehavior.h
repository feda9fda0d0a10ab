#pragma once
/// \file
/// How a push button behaves under the mouse, shared by the controls that have one (a speed
/// button, each arrow of an up-down). The control hands it its mouse messages; it keeps the state
/// and says when to redraw, when the button pushes and when it was clicked:
/// - a left press over the button holds it down and shows it pressed (OnPush);
/// - while the button is held, the pointer leaving the area shows it released, coming back shows
///   it pressed again;
/// - releasing over the area clicks (OnClick); releasing elsewhere, losing the capture or being
///   disabled or hidden cancels;
/// - with auto-repeat, a held button pushes again after a first delay and then at a shorter
///   interval, but only while it shows pressed and only while the control still has the left
///   button down (csLButtonDown): a press the message loop ended after a handler threw stops;
/// - CM_MOUSEENTER and CM_MOUSELEAVE keep Hot (the pointer is over the control).

#include <functional>

#include "tk/core/Messages.h"
#include "tk/core/Types.h"
#include "tk/window/Timer.h"

namespace tk {

class TControl;

/// The pointer behaviour of a push button, shared by controls that have buttons (see the file
/// description above).
class TButtonBehavior {
 public:
  static constexpr unsigned kRepeatDelayMs = 400;    ///< the first auto-repeat delay
  static constexpr unsigned kRepeatIntervalMs = 50;  ///< the later auto-repeat interval

  /// `contains` says whether a client point is on the button (the whole control by default,
  /// an arrow's half for an up-down).
  explicit TButtonBehavior(std::function<bool(TPoint client)> contains = {});

  ///@{
  /// Whether a held button pushes again (OnPush) after `delayMs` and then every `intervalMs`; off
  /// by default.
  void SetAutoRepeat(bool on, unsigned delayMs = kRepeatDelayMs,
                     unsigned intervalMs = kRepeatIntervalMs);
  bool AutoRepeat() const { return FAutoRepeat; }
  ///@}

  /// The left button was pressed on the button and is still held.
  bool Held() const { return FHeld; }
  /// Drawn pressed: held with the pointer over the area.
  bool Pressed() const { return FHeld && FInside; }
  /// Whether the pointer is over the control.
  bool Hot() const { return FHot; }

  /// Feeds one message of the control; returns whether the behaviour used it. Mouse messages
  /// are in the control's client coordinates. The control goes on with its own handling either
  /// way.
  bool Handle(const TMessage& message, const TControl& control);
  /// Drops a held press without a click.
  void Cancel();

  std::function<void()> OnChange;  ///< Pressed or Hot changed: redraw
  std::function<void()> OnPush;    ///< pressed, and each auto-repeat
  std::function<void()> OnClick;   ///< released over the button

 private:
  void SetState(bool held, bool inside);
  void Repeat();

  std::function<bool(TPoint)> FContains;
  // The control that was pressed; the behaviour is its member, so it lives as long.
  const TControl* FControl = nullptr;
  bool FAutoRepeat = false;
  unsigned FDelay = kRepeatDelayMs;
  unsigned FInterval = kRepeatIntervalMs;
  bool FHeld = false;
  bool FInside = false;
  bool FHot = false;
  TTimer FTimer{[this] { Repeat(); }};
};

}  // namespace tk

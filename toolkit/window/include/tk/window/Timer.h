#pragma once
/// \file
/// A timer that calls back instead of posting to a window, for behaviour that has no window of its
/// own (a windowless button, a part of a control). It runs on the same clock and queue as
/// SetTimer's WM_TIMER: the callback runs from the message loop, never from inside Start. It stops
/// when destroyed; a tick already queued for it is then dropped, so the owner may go freely.
/// Without an application, Start does nothing. A timer stays with the application it was first
/// started under while that lives; after it, the next Start registers with the current one.

#include <functional>

namespace tk {

class TEventLoop;

/// A timer that calls a function on the message loop every interval, for controls that repeat or
/// blink; stopped when freed.
class TTimer {
 public:
  /// A stopped timer that will call `onTimer`.
  explicit TTimer(std::function<void()> onTimer);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  /// (Re)starts: the first tick comes `intervalMs` from now, then every `intervalMs`.
  void Start(unsigned intervalMs);
  /// Stops the timer; a stopped timer does nothing.
  void Stop();
  /// Whether the timer runs.
  bool Running() const { return FRunning; }

 private:
  std::function<void()> FOnTimer;
  // The event loop where the sink below is registered; the loop sets it to nullptr when it goes
  // first, so it never dangles and is only ever tested for nullptr.
  TEventLoop* FLoop = nullptr;
  unsigned FSink = 0;
  bool FRunning = false;
};

}  // namespace tk

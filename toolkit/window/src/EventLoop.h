#pragma once
// The event loop's queue: posted messages, delivered in order after the current handler returns,
// and timers on the backend's clock. A due timer posts one WM_TIMER; a timer that fell several
// intervals behind still posts one, and runs on from now. Timer sinks are handles that are not
// windows, whose WM_TIMER runs a callback (TTimer).

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "tk/core/Messages.h"

namespace tk {

class TWindowSystem;

class TEventLoop {
 public:
  explicit TEventLoop(TWindowSystem& system) : FSystem(system) {}
  // Clears the holder of every timer sink still registered (see RegisterTimerSink).
  ~TEventLoop();
  TEventLoop(const TEventLoop&) = delete;
  TEventLoop& operator=(const TEventLoop&) = delete;

  void Post(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
  // Delivers what was queued before this call (and WM_TIMER of the due timers); returns whether
  // anything was delivered. A handler's exception is reported, and delivery goes on.
  bool DeliverPosted();
  bool HasPosted() const { return !FQueue.empty(); }

  void SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs);
  bool KillTimer(HWND window, std::uintptr_t id);
  // Drops every timer of a window (or sink) that goes away.
  void KillTimers(HWND window);
  // `holder`, when given, is where the sink's owner keeps this loop: it is set to nullptr when the
  // loop goes first, so the owner never has to compare a pointer that may dangle.
  HWND RegisterTimerSink(std::function<void()> onTimer, TEventLoop** holder = nullptr);
  void UnregisterTimerSink(HWND sink);
  // Posts WM_TIMER for the due timers; returns whether any was due.
  bool PostDueTimers();
  // Milliseconds until the next timer is due; negative when no timer runs.
  int MsUntilNextTimer() const;

 private:
  struct TPosted {
    HWND Window;
    TMessage Message;
  };
  struct TTimerEntry {
    HWND Window;
    std::uintptr_t Id;
    unsigned Interval;
    std::uint64_t Due;
  };

  TWindowSystem& FSystem;
  std::deque<TPosted> FQueue;
  std::vector<TTimerEntry> FTimers;
  struct TSink {
    std::function<void()> OnTimer;
    TEventLoop** Holder = nullptr;
  };
  std::unordered_map<HWND, TSink> FTimerSinks;
};

}  // namespace tk

// The queue and the timers: a small table of timers scanned on each turn of the loop; few timers
// run at once.

#include "EventLoop.h"

#include <algorithm>
#include <limits>

#include "WindowSystem.h"

namespace tk {

// Sink owners keep a pointer to this loop; clearing it tells them the loop is gone before they
// unregister.
TEventLoop::~TEventLoop() {
  for (auto& [handle, sink] : FTimerSinks)
    if (sink.Holder) *sink.Holder = nullptr;
}

void TEventLoop::Post(HWND window, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  FQueue.push_back(TPosted{window, TMessage{msg, wParam, lParam, 0}});
  // Wakes the backend so that a wait for events returns and the new message is delivered.
  FSystem.Backend().Wake();
}

bool TEventLoop::DeliverPosted() {
  PostDueTimers();
  bool delivered = false;
  const TWindowTable& windows = FSystem.Windows();
  // Only what was queued before this pass; handlers that post again are served next pass.
  for (size_t n = FQueue.size(); n > 0 && !FQueue.empty(); --n) {
    TPosted p = FQueue.front();
    FQueue.pop_front();
    // A message for a window destroyed since it was posted finds no control and falls through to
    // the sink lookup.
    if (TWinControl* control = windows.Find(p.Window)) {
      delivered = true;
      try {
        control->WndProc(p.Message);
      } catch (...) {
        // The window is found again because the handler may have destroyed it.
        FSystem.HandlerFailed(windows.Find(p.Window));
      }
    } else if (auto sink = FTimerSinks.find(p.Window);
               sink != FTimerSinks.end() && p.Message.Msg == WM_TIMER) {
      // A copy: the callback may stop and free its timer.
      const std::function<void()> onTimer = sink->second.OnTimer;
      delivered = true;
      try {
        onTimer();
      } catch (...) {
        FSystem.HandlerFailed(nullptr);
      }
    }
  }
  return delivered;
}

void TEventLoop::SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs) {
  // An interval of 0 becomes 1 ms.
  const unsigned interval = std::max(1u, intervalMs);
  const std::uint64_t due = FSystem.Backend().TickCount() + interval;
  // Setting an existing timer restarts it from now with the new interval instead of adding a
  // second entry.
  for (TTimerEntry& t : FTimers)
    if (t.Window == window && t.Id == id) {
      t.Interval = interval;
      t.Due = due;
      return;
    }
  FTimers.push_back(TTimerEntry{window, id, interval, due});
  FSystem.Backend().Wake();
}

bool TEventLoop::KillTimer(HWND window, std::uintptr_t id) {
  return std::erase_if(FTimers,
                       [&](const TTimerEntry& t) { return t.Window == window && t.Id == id; }) > 0;
}

void TEventLoop::KillTimers(HWND window) {
  std::erase_if(FTimers, [window](const TTimerEntry& t) { return t.Window == window; });
}

bool TEventLoop::PostDueTimers() {
  const std::uint64_t now = FSystem.Backend().TickCount();
  bool any = false;
  for (TTimerEntry& t : FTimers) {
    // Example: interval 100, due 1000, now 1350: one WM_TIMER, next due 1450, not 1100.
    if (t.Due > now) continue;
    t.Due = now + t.Interval;
    FQueue.push_back(TPosted{t.Window, TMessage{WM_TIMER, t.Id, 0, 0}});
    any = true;
  }
  return any;
}

int TEventLoop::MsUntilNextTimer() const {
  if (FTimers.empty()) return -1;
  const std::uint64_t now = FSystem.Backend().TickCount();
  std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
  for (const TTimerEntry& t : FTimers) next = std::min(next, t.Due);
  // Overdue gives 0; the wait is capped at 2^30 ms so that it fits an int.
  return next <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
}

HWND TEventLoop::RegisterTimerSink(std::function<void()> onTimer, TEventLoop** holder) {
  // From the window handles' counter: never reused, never a window.
  const HWND sink = FSystem.Windows().NewHandle();
  FTimerSinks.emplace(sink, TSink{std::move(onTimer), holder});
  return sink;
}

void TEventLoop::UnregisterTimerSink(HWND sink) {
  // Once the sink leaves the map, any WM_TIMER already queued for it finds neither a window nor a
  // sink and is dropped.
  KillTimers(sink);
  FTimerSinks.erase(sink);
}

}  // namespace tk

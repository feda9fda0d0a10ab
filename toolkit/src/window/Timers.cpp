// Timers: a small table scanned on each turn of the loop; few timers run at once.

#include <algorithm>
#include <limits>

#include "tk/Timer.h"
#include "window/WindowSystem.h"

namespace tk {

// An interval of 0 becomes 1 ms. Setting an existing window and id pair reschedules it in place
// instead of adding a second timer.
void TWindowSystem::SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs) {
  const unsigned interval = std::max(1u, intervalMs);
  const std::uint64_t due = FBackend.TickCount() + interval;
  for (Timer& t : FTimers)
    if (t.Window == window && t.Id == id) {
      t.Interval = interval;
      t.Due = due;
      return;
    }
  FTimers.push_back(Timer{window, id, interval, due});
  FBackend.Wake();
}

bool TWindowSystem::KillTimer(HWND window, std::uintptr_t id) {
  // Returns whether a timer was removed; killing an unknown timer returns false.
  return std::erase_if(FTimers, [&](const Timer& t) { return t.Window == window && t.Id == id; }) >
         0;
}

// A timer that fell behind posts only one WM_TIMER and is rescheduled from now. With interval 100,
// due 1000 and now 1350, one message is posted and the next due time is 1450.
bool TWindowSystem::PostDueTimers() {
  const std::uint64_t now = FBackend.TickCount();
  bool any = false;
  for (Timer& t : FTimers) {
    if (t.Due > now) continue;
    t.Due = now + t.Interval;
    FQueue.push_back(Posted{t.Window, TMessage{WM_TIMER, t.Id, 0, 0}});
    any = true;
  }
  return any;
}

// Returns -1 when there are no timers and 0 when one is already due. The wait is capped at 2^30 ms
// so it fits in an int; for example, due 1500 at now 1000 gives 500.
int TWindowSystem::MsUntilNextTimer() const {
  if (FTimers.empty()) return -1;
  const std::uint64_t now = FBackend.TickCount();
  std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
  for (const Timer& t : FTimers) next = std::min(next, t.Due);
  return next <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
}

// Find never returns a control for a sink handle, so posted WM_TIMERs for it reach the sink
// callback in DeliverPosted.
HWND TWindowSystem::RegisterTimerSink(std::function<void()> onTimer) {
  // From the window handles' counter: never reused, never a window.
  const HWND sink = FNextHandle++;
  FTimerSinks.emplace(sink, std::move(onTimer));
  return sink;
}

void TWindowSystem::UnregisterTimerSink(HWND sink) {
  std::erase_if(FTimers, [sink](const Timer& t) { return t.Window == sink; });
  FTimerSinks.erase(sink);
}

bool SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs) {
  TWindowSystem* ws = TWindowSystem::Current();
  // Refuses handles that are not registered windows, so timer sinks can only be set through the
  // window system directly.
  if (!ws || !ws->Find(window)) return false;
  ws->SetTimer(window, id, intervalMs);
  return true;
}

bool KillTimer(HWND window, std::uintptr_t id) {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws && ws->KillTimer(window, id);
}

TTimer::TTimer(std::function<void()> onTimer) : FOnTimer(std::move(onTimer)) {}

TTimer::~TTimer() {
  // Only in the window system it was registered with: another application's handles may have
  // the same numbers.
  if (FSystem && FSystem == TWindowSystem::Current()) FSystem->UnregisterTimerSink(FSink);
}

// A sink is registered once per window system. Calling Start again only resets the interval and
// due time.
void TTimer::Start(unsigned intervalMs) {
  TWindowSystem* ws = TWindowSystem::Current();
  if (!ws) return;
  if (FSystem != ws) {
    FSystem = ws;
    FSink = ws->RegisterTimerSink([this] { FOnTimer(); });
  }
  ws->SetTimer(FSink, 0, intervalMs);
  FRunning = true;
}

void TTimer::Stop() {
  // FRunning is cleared even when the timer belongs to a window system that is no longer current.
  if (FSystem && FSystem == TWindowSystem::Current()) FSystem->KillTimer(FSink, 0);
  FRunning = false;
}

}  // namespace tk

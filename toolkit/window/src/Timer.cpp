// SetTimer and KillTimer of tk/Window.h, and TTimer: both on the event loop's timers.

#include "tk/window/Timer.h"

#include "WindowSystem.h"
#include "tk/window/Window.h"

namespace tk {

bool SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs) {
  TWindowSystem* ws = CurrentWindowSystem();
  if (!ws || !ws->Windows().Find(window)) return false;
  ws->Loop().SetTimer(window, id, intervalMs);
  return true;
}

bool KillTimer(HWND window, std::uintptr_t id) {
  TWindowSystem* ws = CurrentWindowSystem();
  return ws && ws->Loop().KillTimer(window, id);
}

TTimer::TTimer(std::function<void()> onTimer) : FOnTimer(std::move(onTimer)) {}

TTimer::~TTimer() {
  // The loop clears FLoop when it goes first (another application's handles may have the same
  // numbers, so the sink is unregistered only from the loop that made it).
  if (FLoop) FLoop->UnregisterTimerSink(FSink);
}

void TTimer::Start(unsigned intervalMs) {
  if (!FLoop) {
    // Never registered, or the loop it was registered with is gone (it cleared FLoop): the
    // current application's. A timer stays with its loop while that lives.
    TWindowSystem* ws = CurrentWindowSystem();
    if (!ws) return;
    FLoop = &ws->Loop();
    FSink = FLoop->RegisterTimerSink([this] { FOnTimer(); }, &FLoop);
  }
  FLoop->SetTimer(FSink, 0, intervalMs);
  FRunning = true;
}

void TTimer::Stop() {
  if (FLoop) FLoop->KillTimer(FSink, 0);
  FRunning = false;
}

}  // namespace tk

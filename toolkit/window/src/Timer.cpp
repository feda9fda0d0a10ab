// SetTimer and KillTimer of tk/Window.h, and TTimer: both on the event loop's timers.

#include "tk/window/Timer.h"

#include "WindowSystem.h"
#include "tk/window/Window.h"

namespace tk {

bool SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs) {
  TWindowSystem* ws = TWindowSystem::Current();
  if (!ws || !ws->Windows().Find(window)) return false;
  ws->Loop().SetTimer(window, id, intervalMs);
  return true;
}

bool KillTimer(HWND window, std::uintptr_t id) {
  TWindowSystem* ws = TWindowSystem::Current();
  return ws && ws->Loop().KillTimer(window, id);
}

TTimer::TTimer(std::function<void()> onTimer) : FOnTimer(std::move(onTimer)) {}

TTimer::~TTimer() {
  // The loop clears FLoop when it goes first (another application's handles may have the same
  // numbers, so the sink is unregistered only from the loop that made it).
  if (FLoop) FLoop->UnregisterTimerSink(FSink);
}

void TTimer::Start(unsigned intervalMs) {
  TWindowSystem* ws = TWindowSystem::Current();
  if (!ws) return;
  TEventLoop& loop = ws->Loop();
  if (FLoop != &loop) {
    // Registered with an earlier application's loop, which is gone (it cleared FLoop), or never.
    FLoop = &loop;
    FSink = loop.RegisterTimerSink([this] { FOnTimer(); }, &FLoop);
  }
  loop.SetTimer(FSink, 0, intervalMs);
  FRunning = true;
}

void TTimer::Stop() {
  if (FLoop) FLoop->KillTimer(FSink, 0);
  FRunning = false;
}

}  // namespace tk

#include "tk/window/WindowContext.h"

#include "WindowSystem.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

// The current application's window system: the one current-application accessor. Only the window
// context that owns it sets and clears it; see CurrentWindowSystem in WindowSystem.h for who reads
// it. Not an owner.
TWindowSystem* gCurrent = nullptr;

bool Pump(TWindowSystem& system, int timeoutMs) {
  if (timeoutMs != 0) {
    // Waiting never outlasts the next timer.
    const int timer = system.Loop().MsUntilNextTimer();
    if (timer >= 0 && (timeoutMs < 0 || timer < timeoutMs)) timeoutMs = timer;
  }
  return system.Backend().PumpEvents(system.Input(), timeoutMs);
}

bool Turn(TWindowSystem& system) {
  bool any = Pump(system, 0);
  any = system.Loop().DeliverPosted() || any;
  // Paints come when the queue is empty; what was repainted at once is presented every turn.
  if (!system.Loop().HasPosted())
    system.Painter().UpdateAll();
  else
    system.Painter().PresentAll();
  return any;
}

void WaitTurn(TWindowSystem& system, bool mayWait) {
  if (Turn(system)) return;
  if (mayWait && !system.Loop().HasPosted()) Pump(system, 250);
  Turn(system);
}

}  // namespace

TWindowSystem* CurrentWindowSystem() {
  return gCurrent;
}

void HandleMessage() {
  WaitTurn(RequireWindowSystem(CurrentWindowSystem()), true);
}

TWindowContext::TWindowContext(TBackend& backend)
    : FSystem(std::make_unique<TWindowSystem>(backend)) {
  gCurrent = FSystem.get();
}

TWindowContext::~TWindowContext() {
  // Current while it goes: the windows it frees (the tooltip window) still reach it.
  const bool current = gCurrent == FSystem.get();
  FSystem.reset();
  if (current) gCurrent = nullptr;
}

TBackend& TWindowContext::Backend() const {
  return FSystem->Backend();
}

bool TWindowContext::PumpEvents(int timeoutMs) {
  return Pump(*FSystem, timeoutMs);
}

bool TWindowContext::ProcessPending() {
  return Turn(*FSystem);
}

void TWindowContext::HandleMessage(bool mayWait) {
  WaitTurn(*FSystem, mayWait);
}

bool TWindowContext::DeliverPosted() {
  return FSystem->Loop().DeliverPosted();
}

bool TWindowContext::HasPosted() const {
  return FSystem->Loop().HasPosted();
}

void TWindowContext::UpdateAll() {
  FSystem->Painter().UpdateAll();
}

void TWindowContext::PresentAll() {
  FSystem->Painter().PresentAll();
}

int TWindowContext::MsUntilNextTimer() const {
  return FSystem->Loop().MsUntilNextTimer();
}

void TWindowContext::SetExceptionHandler(std::function<void(TObject* sender)> handler) {
  FSystem->SetExceptionHandler(std::move(handler));
}

void TWindowContext::SetActivationHandler(std::function<void(bool active)> handler) {
  FSystem->Input().SetActivationHandler(std::move(handler));
}

void TWindowContext::ShutDown() {
  FSystem->Input().ShutDown();
}

bool TWindowContext::Active() const {
  return FSystem->Input().ActiveWindow() != 0;
}

void TWindowContext::SetAccessibleSink(TAccessibleSink* sink) {
  FSystem->SetAccessibleSink(sink);
}

}  // namespace tk

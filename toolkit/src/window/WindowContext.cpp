/*
 * Public facade over a window system that it owns and creates with the given backend. Every call
 * forwards to that system's loop, painter or backend. Only PumpEvents adds logic, shortening the
 * wait so that timers fire on time.
 */
#include "tk/WindowContext.h"

#include "window/WindowSystem.h"

namespace tk {

TWindowContext::TWindowContext(TBackend& backend)
    : FSystem(std::make_unique<TWindowSystem>(backend)) {}

TWindowContext::~TWindowContext() = default;

TBackend& TWindowContext::Backend() const {
  return FSystem->Backend();
}

bool TWindowContext::PumpEvents(int timeoutMs) {
  if (timeoutMs != 0) {
    // Waiting never outlasts the next timer.
    const int timer = FSystem->Loop().MsUntilNextTimer();
    // A timeout of 0 polls and is left unchanged. For example, a timeout of -1 with a timer due in
    // 40 ms waits 40 ms, while a timeout of 100 with a timer due in 250 ms keeps 100.
    if (timer >= 0 && (timeoutMs < 0 || timer < timeoutMs)) timeoutMs = timer;
  }
  return FSystem->Backend().PumpEvents(FSystem->Input(), timeoutMs);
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

void TWindowContext::SetAccessibleSink(TAccessibleSink* sink) {
  FSystem->SetAccessibleSink(sink);
}

}  // namespace tk

/*
 * Drives GLib's default main context from the backend's poll loop: Prepare runs the context's
 * prepare and query steps, appends its descriptors to the caller's poll set and shortens the
 * timeout, and Dispatch copies the results back, checks and dispatches. FPolled and FPriority
 * carry state from one Prepare to the next Dispatch, so the calls must alternate.
 */
#include "GlibLoopSource.h"

namespace tk {

TGlibLoopSource::TGlibLoopSource() : FContext(g_main_context_default()) {
  // Records whether acquiring succeeded, so the destructor releases only what was acquired.
  FOwner = g_main_context_acquire(FContext) != FALSE;
}

TGlibLoopSource::~TGlibLoopSource() {
  if (FOwner) g_main_context_release(FContext);
}

void TGlibLoopSource::Prepare(std::vector<pollfd>& fds, int& timeoutMs) {
  g_main_context_prepare(FContext, &FPriority);
  gint glibTimeout = -1;
  FPolled.resize(8);
  for (;;) {
    // The query returns how many descriptors the context needs; if that is more than fit, the
    // buffer grows and the query repeats (8 slots, 11 needed: resize to 11, ask again).
    const gint needed = g_main_context_query(FContext, FPriority, &glibTimeout, FPolled.data(),
                                             static_cast<gint>(FPolled.size()));
    if (static_cast<size_t>(needed) <= FPolled.size()) {
      FPolled.resize(static_cast<size_t>(needed));
      break;
    }
    FPolled.resize(static_cast<size_t>(needed));
  }
  for (const GPollFD& p : FPolled) fds.push_back({p.fd, static_cast<short>(p.events), 0});
  // -1 means wait without limit, so the smaller non-negative timeout wins: caller 50, GLib 10
  // gives 10.
  if (glibTimeout >= 0 && (timeoutMs < 0 || glibTimeout < timeoutMs)) timeoutMs = glibTimeout;
}

void TGlibLoopSource::Dispatch(std::span<const pollfd> fds) {
  for (size_t i = 0; i < FPolled.size() && i < fds.size(); ++i)
    FPolled[i].revents = static_cast<gushort>(fds[i].revents);
  if (g_main_context_check(FContext, FPriority, FPolled.data(), static_cast<gint>(FPolled.size())))
    g_main_context_dispatch(FContext);
}

}  // namespace tk

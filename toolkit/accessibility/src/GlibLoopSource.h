#pragma once
// GLib's default main context as a loop source of the backend (tk/Backend.h): its descriptors are
// polled with the backend's own, its sources dispatched every turn of the message loop.

#include <glib.h>

#include <vector>

#include "tk/platform/Backend.h"

namespace tk {

class TGlibLoopSource : public TLoopSource {
 public:
  TGlibLoopSource();
  ~TGlibLoopSource() override;
  TGlibLoopSource(const TGlibLoopSource&) = delete;
  TGlibLoopSource& operator=(const TGlibLoopSource&) = delete;

  void Prepare(std::vector<pollfd>& fds, int& timeoutMs) override;
  void Dispatch(std::span<const pollfd> fds) override;

 private:
  GMainContext* FContext;
  bool FOwner = false;  // acquired here, released at the end
  gint FPriority = 0;
  std::vector<GPollFD> FPolled;
};

}  // namespace tk

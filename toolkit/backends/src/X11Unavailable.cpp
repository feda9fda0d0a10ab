// The X11 backend's entry point in a build without Xlib.

#include "tk/backends/X11Backend.h"

namespace tk {

std::unique_ptr<TBackend> CreateX11Backend(std::string& error) {
  error = "this build has no X11 backend";
  return nullptr;
}

}  // namespace tk

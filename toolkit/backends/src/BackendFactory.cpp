#include "tk/backends/BackendFactory.h"

#include <cstdlib>
#include <string>

#include "tk/backends/HeadlessBackend.h"
#include "tk/backends/SdlBackend.h"
#include "tk/core/Exceptions.h"

namespace tk {

std::unique_ptr<TBackend> CreateBackend(std::string_view name) {
  if (name == "headless") return std::make_unique<THeadlessBackend>();
  if (name == "sdl") {
    std::string error;
    if (auto backend = CreateSdlBackend(error)) return backend;
    throw EWindowError("sdl backend: " + error);
  }
  throw EWindowError(std::string(name) + ": unknown backend (use sdl or headless)");
}

std::unique_ptr<TBackend> CreateDefaultBackend() {
  const char* requested = std::getenv("TK_BACKEND");
  const std::string name = requested ? requested : "";
  if (name == "sdl") {
    std::string error;
    if (auto backend = CreateSdlBackend(error)) return backend;
    throw EWindowError("TK_BACKEND=sdl: " + error);
  }
  if (!name.empty()) {
    if (name != "headless")
      throw EWindowError("TK_BACKEND=" + name + ": unknown backend (use sdl or headless)");
    return CreateBackend(name);
  }
  // Unset: a real display when there is one.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (display) {
    std::string error;
    if (auto backend = CreateSdlBackend(error)) return backend;
  }
  return std::make_unique<THeadlessBackend>();
}

}  // namespace tk

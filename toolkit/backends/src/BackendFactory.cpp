#include "tk/backends/BackendFactory.h"

#include <cstdlib>
#include <string>

#include "tk/backends/HeadlessBackend.h"
#include "tk/backends/SdlBackend.h"
#include "tk/backends/X11Backend.h"
#include "tk/core/Exceptions.h"

namespace tk {

namespace {

using TCreate = std::unique_ptr<TBackend> (*)(std::string& error);

// The real-display backends by name; nullptr for another name.
TCreate RealBackend(std::string_view name) {
  if (name == "x11") return CreateX11Backend;
  if (name == "sdl") return CreateSdlBackend;
  return nullptr;
}

}  // namespace

std::unique_ptr<TBackend> CreateBackend(std::string_view name) {
  if (name == "headless") return std::make_unique<THeadlessBackend>();
  if (const TCreate create = RealBackend(name)) {
    std::string error;
    if (auto backend = create(error)) return backend;
    throw EWindowError(std::string(name) + " backend: " + error);
  }
  throw EWindowError(std::string(name) + ": unknown backend (use x11, sdl or headless)");
}

std::unique_ptr<TBackend> CreateDefaultBackend() {
  const char* requested = std::getenv("TK_BACKEND");
  const std::string name = requested ? requested : "";
  if (const TCreate create = RealBackend(name)) {
    std::string error;
    if (auto backend = create(error)) return backend;
    throw EWindowError("TK_BACKEND=" + name + ": " + error);
  }
  if (!name.empty()) {
    if (name != "headless")
      throw EWindowError("TK_BACKEND=" + name + ": unknown backend (use x11, sdl or headless)");
    return CreateBackend(name);
  }
  // Unset: a real display when there is one; X11 where DISPLAY names one, SDL for the others
  // (Wayland) and when X11 cannot open it.
  std::string error;
  if (std::getenv("DISPLAY"))
    if (auto backend = CreateX11Backend(error)) return backend;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    if (auto backend = CreateSdlBackend(error)) return backend;
  return std::make_unique<THeadlessBackend>();
}

}  // namespace tk

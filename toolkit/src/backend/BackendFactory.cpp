/*
 * Picks the backend from TK_BACKEND. The values "headless" and "sdl" are honoured, while an SDL
 * failure or any other non-empty value throws. When the variable is unset, SDL is tried only if
 * DISPLAY or WAYLAND_DISPLAY is set, and any failure falls back to headless without an error.
 */
#include <cstdlib>
#include <string>

#include "backend/SdlAvailability.h"
#include "tk/Backend.h"
#include "tk/Exceptions.h"
#include "tk/HeadlessBackend.h"

namespace tk {

std::unique_ptr<TBackend> CreateDefaultBackend() {
  const char* requested = std::getenv("TK_BACKEND");
  const std::string name = requested ? requested : "";
  if (name == "headless") return std::make_unique<THeadlessBackend>();
  if (name == "sdl") {
    std::string error;
    if (auto backend = CreateSdlBackend(error)) return backend;
    throw EWindowError("TK_BACKEND=sdl: cannot open a display: " + error);
  }
  if (!name.empty())
    throw EWindowError("TK_BACKEND=" + name + ": unknown backend (use sdl or headless)");
  // Unset: a real display when there is one.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (display) {
    std::string error;
    if (auto backend = CreateSdlBackend(error)) return backend;
  }
  return std::make_unique<THeadlessBackend>();
}

}  // namespace tk

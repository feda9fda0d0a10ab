#pragma once
/// \file
/// Backends by name, for programs that choose in code (tk::backends; brings the X11 and SDL
/// backends).

#include <memory>
#include <string_view>

#include "tk/platform/Backend.h"

namespace tk {

/// "x11", "sdl" or "headless". Throws EWindowError for another name, or when a real-display
/// backend cannot open its display.
std::unique_ptr<TBackend> CreateBackend(std::string_view name);

/// The backend that TK_BACKEND asks for ("x11", "sdl" or "headless"); unset, X11 when DISPLAY
/// names a display it can open, else SDL when a display is available (Wayland), else headless.
/// Throws EWindowError when a real-display backend was asked for and cannot be had. A program
/// hands it to TApplication::Initialize.
std::unique_ptr<TBackend> CreateDefaultBackend();

}  // namespace tk

#pragma once
/// \file
/// Backends by name, for programs that choose in code (tk::backends; brings the SDL backend).

#include <memory>
#include <string_view>

#include "tk/platform/Backend.h"

namespace tk {

/// "sdl" or "headless". Throws EWindowError for another name, or when "sdl" cannot open a display.
std::unique_ptr<TBackend> CreateBackend(std::string_view name);

/// The backend that TK_BACKEND asks for ("sdl" or "headless"); unset, SDL when a display is
/// available and headless otherwise. Throws EWindowError when "sdl" was asked for and cannot be
/// had. A program hands it to TApplication::Initialize.
std::unique_ptr<TBackend> CreateDefaultBackend();

}  // namespace tk

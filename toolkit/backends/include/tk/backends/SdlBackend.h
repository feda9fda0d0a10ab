#pragma once
/// \file
/// The SDL2 backend (tk::sdl), when the toolkit was built with SDL2.

#include <memory>
#include <string>

#include "tk/platform/Backend.h"

namespace tk {

/// A backend on the real display, or nullptr with the reason in `error`.
std::unique_ptr<TBackend> CreateSdlBackend(std::string& error);

}  // namespace tk

#pragma once
// The X11 backend (tk::x11): the toolkit on an X server through Xlib alone.

#include <memory>
#include <string>

#include "tk/platform/Backend.h"

namespace tk {

/// A backend on the X display named by DISPLAY, or nullptr with the reason in `error`. It needs
/// no input method and no SDL, so a program that uses it starts and runs lighter than on SDL.
std::unique_ptr<TBackend> CreateX11Backend(std::string& error);

}  // namespace tk

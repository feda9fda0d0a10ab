#pragma once
// X resources that the real-display backends read.

#include <X11/Xlib.h>

namespace tk::x11 {

// The server's Xft.dpi resource (what desktops set for high-density screens), 0 when it has none.
double XftDpi(Display* display);

}  // namespace tk::x11

/*
 * Reads Xft.dpi from the server's resource string, parsing it into a temporary database that is
 * destroyed before returning.
 */
#include "X11Resources.h"

#include <X11/Xresource.h>

#include <cstdlib>

namespace tk::x11 {

double XftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return 0;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  if (!db) return 0;
  double dpi = 0;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
    dpi = std::strtod(value.addr, nullptr);
  XrmDestroyDatabase(db);
  return dpi;
}

}  // namespace tk::x11

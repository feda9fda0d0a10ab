#pragma once
// The SDL backend lives in a module (libtk-sdl.so) that is loaded only when SDL is chosen, so
// that a program on another backend neither loads SDL2 nor its libraries. What the module and
// the program that loads it share: the entry point and what the module calls back.

#include <cstddef>
#include <cstdint>

#include "tk/platform/Backend.h"

namespace tk {

// The toolkit's code that the module uses stays in the program; the module reaches it through
// these.
struct TSdlModuleHost {
  const std::uint32_t* (*Bits)(const TBitmap& bitmap);
};

// The module's entry point: a backend on the real display, or nullptr with the reason written
// to `error` (at most `errorSize` bytes, terminated).
using TCreateSdlBackend = TBackend* (*)(const TSdlModuleHost* host, char* error,
                                        std::size_t errorSize);
inline constexpr const char* kCreateSdlBackend = "tk_create_sdl_backend";

}  // namespace tk

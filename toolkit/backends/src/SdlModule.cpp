// CreateSdlBackend in the program: loads the SDL backend's module and asks it for a backend.

#include "SdlModule.h"

#include <dlfcn.h>

#include "SdlAvailability.h"
#include "tk/graphics/Bitmap.h"

namespace tk {

namespace {

const std::uint32_t* BitmapBits(const TBitmap& bitmap) {
  return bitmap.Bits();
}

}  // namespace

std::unique_ptr<TBackend> CreateSdlBackend(std::string& error) {
  // Where the build left the module, else where it is installed. It stays loaded: the backend's
  // code is in it.
  std::string failures;
  for (const char* path : {TK_SDL_MODULE_BUILD_PATH, TK_SDL_MODULE_INSTALL_PATH}) {
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (const char* why = dlerror()) failures = why;
      continue;
    }
    const auto create = reinterpret_cast<TCreateSdlBackend>(dlsym(module, kCreateSdlBackend));
    if (!create) {
      dlclose(module);
      continue;
    }
    static const TSdlModuleHost host{BitmapBits};
    char message[512] = {};
    if (TBackend* backend = create(&host, message, sizeof message))
      return std::unique_ptr<TBackend>(backend);
    error = message;
    return nullptr;
  }
  error = "cannot load the SDL backend module (" + failures + ")";
  return nullptr;
}

}  // namespace tk

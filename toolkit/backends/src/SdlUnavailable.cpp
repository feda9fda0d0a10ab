/*
 * CreateSdlBackend that always fails, writing the reason to error and returning nullptr.
 */
#include "SdlAvailability.h"

namespace tk {

std::unique_ptr<TBackend> CreateSdlBackend(std::string& error) {
  error = "this build has no SDL2 backend";
  return nullptr;
}

}  // namespace tk

#pragma once
// The SDL2 backend's entry point; declared publicly in tk/SdlBackend.h.

#include "tk/backends/SdlBackend.h"

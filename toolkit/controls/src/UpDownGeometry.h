#pragma once
// Pure arithmetic of the up-down control: stepping a position and sizing an arrow.

#include <cstdint>

#include "tk/core/Types.h"

namespace tk {

// `position` moved by `delta` (64-bit, cannot overflow), kept within min..max; a step past an
// end gives that end, or with `wrap` the other end.
std::int32_t StepPosition(std::int32_t position, std::int64_t delta, std::int32_t min,
                          std::int32_t max, bool wrap);

// The height of an arrow triangle (its base is twice that minus one) for a button face of the
// given inner size, measured along the arrow (`along`) and across it (`across`); at least 1.
int ArrowHeight(int along, int across);

}  // namespace tk

#include "UpDownGeometry.h"

#include <algorithm>

namespace tk {

std::int32_t StepPosition(std::int32_t position, std::int64_t delta, std::int32_t min,
                          std::int32_t max, bool wrap) {
  const std::int64_t next = std::int64_t(position) + delta;
  if (next > max) return wrap ? min : max;
  if (next < min) return wrap ? max : min;
  return std::int32_t(next);
}

int ArrowHeight(int along, int across) {
  // A third of the width across keeps the classic proportions (a 5 x 3 arrow on a 13 x 8
  // button); the space along the arrow, less a quarter as margin, bounds it on flat buttons.
  return std::max(1, std::min(across / 3, along * 3 / 4));
}

}  // namespace tk

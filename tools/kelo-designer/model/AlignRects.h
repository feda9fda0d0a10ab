#pragma once
// The align and size commands of a multiple selection. The first rectangle is the reference, as
// the first control selected is in the classic designer: the others line up with it or take its
// size; it stays where it is.

#include <vector>

#include "tk/core/Types.h"

namespace kelo::designer {

enum class TAlignCommand {
  Lefts,
  Rights,
  Tops,
  Bottoms,
  HorizontalCentres,  // centres on one vertical line
  VerticalCentres,    // centres on one horizontal line
  SameWidth,
  SameHeight,
};

std::vector<tk::TRect> AlignRects(std::vector<tk::TRect> rects, TAlignCommand command);

}  // namespace kelo::designer

#pragma once
// The classic arrow button (an up-down's halves, a scroll bar's ends): a raised two-ring bevel
// on a face, a solid triangle in the middle; pressed, a flat shadow ring with the triangle one
// pixel down and right; disabled, the triangle engraved.

#include <cstdint>

#include "tk/graphics/Canvas.h"

namespace tk {

enum class TArrowDirection : std::uint8_t { Up, Down, Left, Right };

void DrawArrowButton(TCanvas& canvas, const TRect& rect, TArrowDirection direction, bool pressed,
                     bool enabled, TColor face);

// The raised two-ring bevel with its face, as a button or a scroll bar's thumb is drawn.
void DrawRaisedFace(TCanvas& canvas, const TRect& rect, TColor face);

}  // namespace tk

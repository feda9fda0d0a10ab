#pragma once
// The check box's box and the radio button's circle, pixel for pixel as the classic desktop draws
// them.

#include "tk/graphics/Canvas.h"

namespace tk {

enum class TCheckMark { None, Checked, Grayed };

// A 13 x 13 box at `at`: two sunken rings (shadow over dark shadow, highlight under
// light), the 9 x 9 field in the window colour, or the face colour while pressed, disabled or
// grayed; the 7 x 7 check mark in the window text colour, or the shadow colour when disabled or
// grayed.
void DrawCheckBox(TCanvas& canvas, TPoint at, TCheckMark mark, bool enabled, bool pressed);
// A 12 x 12 circle at `at`: the same two sunken rings as a circle; the field as the box's;
// the 4 x 4 round dot in the middle when checked.
void DrawRadioCircle(TCanvas& canvas, TPoint at, bool checked, bool enabled, bool pressed);

}  // namespace tk

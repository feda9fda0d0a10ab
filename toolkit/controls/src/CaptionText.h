#pragma once
// Captions with accelerators ("&Open": O is underlined and Alt+O reaches the control; "&&" is a
// plain "&"), and the drawing the captioned controls share: the caption itself, grayed when
// disabled, and the dotted focus rectangle.

#include <cstdint>
#include <string>
#include <string_view>

#include "tk/graphics/Canvas.h"

namespace tk {

struct TAccelText {
  std::string Text;                     // the caption as shown, without the markers
  size_t AccelPos = std::string::npos;  // byte offset of the underlined character in Text
  size_t AccelLen = 0;                  // its length in bytes
};

// The caption as shown and its underlined character (the first single "&" marks it).
TAccelText ParseAccelerator(std::string_view caption);
// Whether Alt with `key` (a virtual key: 'A'..'Z', '0'..'9') is the caption's accelerator.
bool IsAccelerator(std::uint16_t key, std::string_view caption);

// Size of the caption as shown, in the canvas's font.
TSize CaptionExtent(TCanvas& canvas, std::string_view caption);
// Draws the caption with its accelerator underlined at (x, y), in the canvas's font colour, or
// grayed (a highlight copy one pixel down and right under a shadow copy) when not enabled. The
// brush style is left clear.
void DrawCaption(TCanvas& canvas, int x, int y, std::string_view caption, bool enabled);
// The dotted focus rectangle: every other pixel of the ring just inside `r`.
void DrawFocusRect(TCanvas& canvas, const TRect& r);

}  // namespace tk

#pragma once
// Drawing a part of a glyph bitmap with one colour transparent, as buttons show their glyphs.

#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Canvas.h"

namespace tk {

// Copies the pixels of `source` (a rectangle of `glyph`) to (x, y), skipping those of colour
// `transparent`.
void DrawGlyph(TCanvas& canvas, int x, int y, const TBitmap& glyph, const TRect& source,
               TColor transparent);

// The disabled look: the glyph's dark pixels (neither transparent nor light) drawn as an
// engraved shape, in clBtnHighlight one pixel down and right and then in clBtnShadow on top.
void DrawGlyphEmbossed(TCanvas& canvas, int x, int y, const TBitmap& glyph, const TRect& source,
                       TColor transparent);

}  // namespace tk

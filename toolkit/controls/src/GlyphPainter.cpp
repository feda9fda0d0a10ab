#include "GlyphPainter.h"

#include <algorithm>

namespace tk {

namespace {

// Visits each pixel of `source` that lies inside the glyph and is not transparent.
template <class Visit>
void ForEachOpaque(const TBitmap& glyph, const TRect& source, TColor transparent, Visit visit) {
  const TRect r{std::max(source.Left, 0), std::max(source.Top, 0),
                std::min(source.Right, glyph.Width()), std::min(source.Bottom, glyph.Height())};
  const TColor key = ColorToRGB(transparent);
  for (int y = r.Top; y < r.Bottom; ++y) {
    const std::uint32_t* row = glyph.ScanLine(y);
    for (int x = r.Left; x < r.Right; ++x) {
      const TColor c = static_cast<TColor>(row[x] & 0xFFFFFF);
      if (c != key) visit(x - source.Left, y - source.Top, c);
    }
  }
}

// Light pixels (highlights inside a picture) drop out of the engraved shape, as they would
// vanish against the face anyway.
bool IsLight(TColor c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return r * 30 + g * 59 + b * 11 >= 192 * 100;
}

}  // namespace

void DrawGlyph(TCanvas& canvas, int x, int y, const TBitmap& glyph, const TRect& source,
               TColor transparent) {
  ForEachOpaque(glyph, source, transparent,
                [&](int dx, int dy, TColor c) { canvas.SetPixel(x + dx, y + dy, c); });
}

void DrawGlyphEmbossed(TCanvas& canvas, int x, int y, const TBitmap& glyph, const TRect& source,
                       TColor transparent) {
  // The highlight one pixel down and right, then the shadow in place.
  for (const auto& layer : {std::pair{1, clBtnHighlight}, std::pair{0, clBtnShadow}}) {
    const int offset = layer.first;
    const TColor rgb = ColorToRGB(layer.second);
    ForEachOpaque(glyph, source, transparent, [&](int dx, int dy, TColor c) {
      if (!IsLight(c)) canvas.SetPixel(x + dx + offset, y + dy + offset, rgb);
    });
  }
}

}  // namespace tk

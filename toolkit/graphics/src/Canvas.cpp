/*
 * Draws shapes, text and pixel copies into a caller-provided pixel buffer through a translation
 * (FOrigin) and a list of non-overlapping clip rectangles in buffer coordinates (FClip). Drawing
 * calls convert their coordinates to buffer coordinates, clamp them, and end in FillBufferRect,
 * PlotBuffer, DrawText's glyph blending or CombineInto. Each of these writes only inside clip
 * parts, and SetTarget keeps those parts inside the buffer. SetTarget, or a bitmap's Retarget,
 * must come first; without a target, every drawing call except DrawText, which relies on its
 * callers, returns without drawing. When the buffer belongs to a bitmap whose pixels are still
 * unset, FUnwritten points to that bitmap's flag, and PrepareWrite settles it before the first
 * write. TCanvasStateSaver snapshots pen, brush, font, copy mode and pen position and restores
 * them when destroyed.
 */
#include "tk/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "FontEngine.h"
#include "GlyphBlend.h"
#include "RasterOps.h"
#include "tk/graphics/Bitmap.h"

namespace tk {

namespace {

// Coordinates are kept well inside int range after adding an origin, so no arithmetic on them
// can overflow; anything this far out is outside every buffer anyway.
constexpr std::int64_t kCoordLimit = std::int64_t{1} << 29;

// Branch-free: every drawing call clamps several coordinates.
int ClampCoord(std::int64_t v) {
  // Clamps to [-2^29, 2^29]; for example, 3,000,000,000 becomes 536,870,912.
  return static_cast<int>(std::min(std::max(v, -kCoordLimit), kCoordLimit));
}

// Adds the origin in 64 bits before clamping, so a rectangle near the limits of int cannot wrap.
[[gnu::always_inline]] inline TRect Translate(const TRect& r, TPoint by) {
  return {ClampCoord(std::int64_t{r.Left} + by.X), ClampCoord(std::int64_t{r.Top} + by.Y),
          ClampCoord(std::int64_t{r.Right} + by.X), ClampCoord(std::int64_t{r.Bottom} + by.Y)};
}

// Rounds num / den to the nearest integer, halves upwards; den > 0.
std::int64_t RoundDiv(std::int64_t num, std::int64_t den) {
  // Computes floor((2*num + den) / (2*den)). The negative case is written out because C++ division
  // truncates toward zero. For example, 5/2 gives 12/4 = 3, and -5/2 gives -(11/4) = -2.
  const std::int64_t n = 2 * num + den;
  const std::int64_t d = 2 * den;
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

}  // namespace

// Pixels a copy reads from: Rect (in the pixel block's coordinates) is the source rectangle;
// pixels outside the block read as black.
struct TCanvas::TSourcePixels {
  const std::uint32_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
  TRect Rect;

  // Only the low 24 bits are returned, so any top byte stored in the buffer is ignored.
  TColor At(std::int64_t x, std::int64_t y) const {
    if (Bits == nullptr || x < 0 || y < 0 || x >= Width || y >= Height) return clBlack;
    return Bits[std::size_t(y) * std::size_t(Stride) + std::size_t(x)] & 0xFFFFFF;
  }
};

// A missing, empty or too-narrow-stride buffer leaves the canvas without a target rather than half
// set. The flag pointer is dropped here; a bitmap sets it again after this call. Each clip part is
// cut to the buffer and empty parts are skipped, so later writes index only inside the buffer.
void TCanvas::SetTarget(TPixelBuffer buffer, TPoint origin, const TRegion& clip) {
  if (buffer.Bits == nullptr || buffer.Width <= 0 || buffer.Height <= 0 ||
      buffer.Stride < buffer.Width) {
    ClearTarget();
    return;
  }
  FBuffer = buffer;
  FUnwritten = nullptr;
  FOrigin = {ClampCoord(origin.X), ClampCoord(origin.Y)};
  FClip.clear();
  const TRect whole{0, 0, buffer.Width, buffer.Height};
  for (const TRect& r : clip.Rects()) {
    const TRect part = Intersect(r, whole);
    if (!part.IsEmpty()) FClip.push_back(part);
  }
}

void TCanvas::ClearTarget() {
  FBuffer = {};
  FUnwritten = nullptr;
  FOrigin = {};
  FClip.clear();
}

// Returns the clip's bounding box converted back to drawing coordinates by removing the origin; an
// empty clip gives an empty rectangle.
TRect TCanvas::ClipRect() const {
  TRect bounds;
  for (const TRect& r : FClip) bounds = Union(bounds, r);
  if (bounds.IsEmpty()) return {};
  return bounds.Offset(-FOrigin.X, -FOrigin.Y);
}

// Settles a pending unset buffer once: the flag is cleared first. The buffer is then zeroed unless
// this write neither reads the target nor leaves any pixel out, that is, the clip is exactly the
// whole buffer and bufferRect covers it. Any other write would leave or read unset pixels.
void TCanvas::PrepareWrite(const TRect& bufferRect, bool readsTarget,
                           const std::vector<TRect>& clip) {
  if (FUnwritten == nullptr || !*FUnwritten) return;
  *FUnwritten = false;
  const TRect whole{0, 0, FBuffer.Width, FBuffer.Height};
  if (!readsTarget && clip.size() == 1 && clip[0] == whole &&
      Intersect(bufferRect, whole) == whole) {
    return;
  }
  for (int y = 0; y < FBuffer.Height; ++y) {
    std::uint32_t* row = FBuffer.Bits + std::size_t(y) * FBuffer.Stride;
    std::fill_n(row, FBuffer.Width, 0u);
  }
}

// Testing the flag here lets the usual case skip the call. Each clip part receives its own slice
// of the rectangle, and parts that miss it are skipped.
void TCanvas::FillBufferRect(const TRect& bufferRect, TColor rgb, const std::vector<TRect>& clip) {
  if (FUnwritten != nullptr && *FUnwritten) PrepareWrite(bufferRect, false, clip);
  const std::size_t stride = std::size_t(FBuffer.Stride);
  for (const TRect& c : clip) {
    const TRect part = Intersect(bufferRect, c);
    if (part.IsEmpty()) continue;
    detail::FillRows(FBuffer.Bits + std::size_t(part.Top) * stride + std::size_t(part.Left), stride,
                     std::size_t(part.Right - part.Left), std::size_t(part.Bottom - part.Top), rgb);
  }
}

// Writes the pixel only when a clip part contains it. Since the parts lie inside the buffer, a
// point outside it is dropped without indexing.
void TCanvas::PlotBuffer(int bx, int by, TColor rgb) {
  if (FUnwritten != nullptr && *FUnwritten) PrepareWrite();
  for (const TRect& c : FClip) {
    if (c.Contains({bx, by})) {
      FBuffer.Bits[std::size_t(by) * FBuffer.Stride + bx] = rgb;
      return;
    }
  }
}

void TCanvas::FillRect(const TRect& r) {
  if (!HasTarget() || FBrush.Style() == bsClear) return;
  FillBufferRect(Translate(r, FOrigin), ColorToRGB(FBrush.Color()), FClip);
}

// The top and bottom bands span the full width and the side bands only the rows between them, so
// no corner pixel is written twice. For example, a 3 x 3 frame writes rows 0 and 2 fully, plus
// pixels (0,1) and (2,1).
void TCanvas::FrameRect(const TRect& r) {
  if (!HasTarget() || FBrush.Style() == bsClear || r.IsEmpty()) return;
  const TRect b = Translate(r, FOrigin);
  const TColor rgb = ColorToRGB(FBrush.Color());
  FillBufferRect({b.Left, b.Top, b.Right, b.Top + 1}, rgb, FClip);
  FillBufferRect({b.Left, b.Bottom - 1, b.Right, b.Bottom}, rgb, FClip);
  FillBufferRect({b.Left, b.Top + 1, b.Left + 1, b.Bottom - 1}, rgb, FClip);
  FillBufferRect({b.Right - 1, b.Top + 1, b.Right, b.Bottom - 1}, rgb, FClip);
}

void TCanvas::MoveTo(int x, int y) {
  FPenPos = {x, y};
}

// The end point is left out, so a chain of LineTo calls plots each shared vertex once; the pen
// then moves to the end point.
void TCanvas::LineTo(int x, int y) {
  DrawPenLine(FPenPos, {x, y}, false);
  FPenPos = {x, y};
}

// Walks the major axis one pixel per step and places the minor coordinate with RoundDiv. The dash
// pattern restarts at step 0 on each call.
void TCanvas::DrawPenLine(TPoint from, TPoint to, bool includeEnd) {
  if (!HasTarget() || FPen.Style() == psClear || FClip.empty()) return;
  const TColor rgb = ColorToRGB(FPen.Color());
  const int width = std::max(1, FPen.Width());
  // Dashes and dots are cosmetic one-pixel patterns; wider pens are always solid.
  int on = 1, period = 1;
  if (width == 1 && FPen.Style() == psDash) on = 18, period = 24;
  if (width == 1 && FPen.Style() == psDot) on = 3, period = 6;

  const std::int64_t x0 = std::int64_t{from.X} + FOrigin.X;
  const std::int64_t y0 = std::int64_t{from.Y} + FOrigin.Y;
  const std::int64_t dx = std::int64_t{to.X} - from.X;
  const std::int64_t dy = std::int64_t{to.Y} - from.Y;
  const std::int64_t adx = std::abs(dx), ady = std::abs(dy);
  const bool xMajor = adx >= ady;
  const std::int64_t steps = std::max(adx, ady);
  const std::int64_t count = includeEnd ? steps + 1 : steps;
  // A zero-length line without its end draws nothing.
  if (count <= 0) return;
  if (on == period && (dx == 0 || dy == 0)) {
    // A solid horizontal or vertical line is one rectangle: the pixels from the start to the
    // last step, each widened to the pen's square.
    const std::int64_t x1 = x0 + (xMajor ? (count - 1) * (dx < 0 ? -1 : 1) : 0);
    const std::int64_t y1 = y0 + (xMajor ? 0 : (count - 1) * (dy < 0 ? -1 : 1));
    // For example, width 3 from (0,0) to (4,0) without its end gives count 4, x1 = 3 and half 1,
    // so the rectangle is {-1, -1, 5, 2}.
    const std::int64_t half = width / 2;
    FillBufferRect(
        {ClampCoord(std::min(x0, x1) - half), ClampCoord(std::min(y0, y1) - half),
         ClampCoord(std::max(x0, x1) - half + width), ClampCoord(std::max(y0, y1) - half + width)},
        rgb, FClip);
    return;
  }
  const std::int64_t major0 = xMajor ? x0 : y0;
  const std::int64_t sign = (xMajor ? dx : dy) < 0 ? -1 : 1;

  // Walk only the steps whose major coordinate can touch the clip, so a long line crossing a
  // small clip costs only the visible part.
  TRect bounds;
  for (const TRect& r : FClip) bounds = Union(bounds, r);
  // Widening by the pen width keeps the steps whose square reaches into the clip. Step i lies at
  // major0 + i * sign, which gives the bounds on i for each direction.
  const std::int64_t lo = (xMajor ? bounds.Left : bounds.Top) - width;
  const std::int64_t hi = (xMajor ? bounds.Right : bounds.Bottom) + width;
  std::int64_t first = 0, last = count - 1;
  if (sign > 0) {
    first = std::max<std::int64_t>(first, lo - major0);
    last = std::min<std::int64_t>(last, hi - major0);
  } else {
    first = std::max<std::int64_t>(first, major0 - hi);
    last = std::min<std::int64_t>(last, major0 - lo);
  }

  for (std::int64_t i = first; i <= last; ++i) {
    // Steps past the on part of each period are gaps; for dots, steps 3, 4 and 5 of every 6.
    if (i % period >= on) continue;
    std::int64_t px, py;
    if (xMajor) {
      px = x0 + i * sign;
      // When steps is 0, both deltas are 0 and xMajor is true, so only this branch can meet a zero
      // divisor. For example, (0,0) to (4,2) plots (0,0), (1,1), (2,1), (3,2), with the half at
      // step 1 rounding up.
      py = steps == 0 ? y0 : y0 + RoundDiv(i * dy, adx);
    } else {
      py = y0 + i * sign;
      px = x0 + RoundDiv(i * dx, ady);
    }
    if (width == 1) {
      PlotBuffer(ClampCoord(px), ClampCoord(py), rgb);
    } else {
      // A wide pen puts a width x width square on each point, with its top-left corner width / 2
      // above and to the left.
      const int l = ClampCoord(px - width / 2), t = ClampCoord(py - width / 2);
      FillBufferRect({l, t, l + width, t + width}, rgb, FClip);
    }
  }
}

// Corners given in either order are swapped first. The pen is drawn inside the rectangle, and the
// brush fills only what the pen leaves.
void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const TRect r{left, top, right, bottom};
  if (!HasTarget() || r.IsEmpty()) return;
  const TRect b = Translate(r, FOrigin);
  // Without a pen, the brush fills the whole rectangle; FillRect applies the brush style test.
  if (FPen.Style() == psClear) {
    FillRect(r);
    return;
  }
  const int w = std::max(1, FPen.Width());
  const TRect inner{b.Left + w, b.Top + w, b.Right - w, b.Bottom - w};
  if (FBrush.Style() == bsSolid && !inner.IsEmpty()) {
    FillBufferRect(inner, ColorToRGB(FBrush.Color()), FClip);
  }
  // A one-pixel patterned pen walks the four edges through the last row and column, each edge
  // leaving its end out. In the 1 x 1 case every edge has zero length and draws nothing, so the
  // extra one-point line plots corner 2.
  if (w == 1 && FPen.Style() != psSolid) {
    const TPoint corners[] = {
        {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    for (int i = 0; i < 4; ++i) DrawPenLine(corners[i], corners[(i + 1) % 4], false);
    if (r.Width() == 1 || r.Height() == 1) DrawPenLine(corners[2], corners[2], true);
    return;
  }
  const TColor rgb = ColorToRGB(FPen.Color());
  // The bands are capped at the rectangle's size, so a pen wider than the rectangle fills it
  // without reaching past the far side. The bands overlap at the corners, which a plain fill
  // tolerates.
  const int bandX = std::min(w, b.Width()), bandY = std::min(w, b.Height());
  FillBufferRect({b.Left, b.Top, b.Right, b.Top + bandY}, rgb, FClip);
  FillBufferRect({b.Left, b.Bottom - bandY, b.Right, b.Bottom}, rgb, FClip);
  FillBufferRect({b.Left, b.Top, b.Left + bandX, b.Bottom}, rgb, FClip);
  FillBufferRect({b.Right - bandX, b.Top, b.Right, b.Bottom}, rgb, FClip);
}

void TCanvas::Rectangle(const TRect& r) {
  Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (!HasTarget() || points.empty()) return;
  const std::size_t n = points.size();
  // The fill needs at least three points and a solid brush. The outline below is drawn in every
  // case; DrawPenLine skips it for a clear pen.
  if (FBrush.Style() == bsSolid && n >= 3) {
    const TColor rgb = ColorToRGB(FBrush.Color());
    std::vector<TPoint> pts;
    pts.reserve(n);
    for (const TPoint& p : points) {
      pts.push_back(
          {ClampCoord(std::int64_t{p.X} + FOrigin.X), ClampCoord(std::int64_t{p.Y} + FOrigin.Y)});
    }
    int minY = pts[0].Y, maxY = pts[0].Y;
    for (const TPoint& p : pts) minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    // Rows are limited to the buffer; columns are left to the clipping in FillBufferRect.
    minY = std::max(minY, 0);
    maxY = std::min(maxY, FBuffer.Height);
    std::vector<double> xs;
    // Pixel (x, y) is filled when the point (x, y) lies inside (even-odd rule), with the
    // crossing on an edge's bottom end and the right end of a span left out.
    for (int y = minY; y < maxY; ++y) {
      xs.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const TPoint& a = pts[i];
        const TPoint& b = pts[(i + 1) % n];
        // Each edge covers the rows in [lower end, upper end), so a shared vertex counts once and
        // horizontal edges never count. For example, in the triangle (0,0), (4,0), (0,4), row 1
        // crosses at x = 3 and x = 0 and fills pixels 0 to 2.
        if ((a.Y <= y && y < b.Y) || (b.Y <= y && y < a.Y)) {
          xs.push_back(a.X + double(y - a.Y) * (b.X - a.X) / double(b.Y - a.Y));
        }
      }
      std::sort(xs.begin(), xs.end());
      // The crossings pair up after sorting. Each span runs from the ceiling of its left x up to,
      // but not including, the ceiling of its right x.
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        const int l = ClampCoord(std::int64_t(std::ceil(xs[i])));
        const int r = ClampCoord(std::int64_t(std::ceil(xs[i + 1])));
        FillBufferRect({l, y, r, y + 1}, rgb, FClip);
      }
    }
  }
  // Uses the untranslated points because DrawPenLine adds the origin itself. Every edge includes
  // its end, so a one-point polygon still plots that point.
  for (std::size_t i = 0; i < n; ++i) DrawPenLine(points[i], points[(i + 1) % n], true);
}

// Writes through FBuffer.Bits without checking, so callers must have a target. y is the top of the
// line; glyphs sit on the baseline one ascent below it and are clipped to the given parts rather
// than to FClip.
void TCanvas::DrawText(int x, int y, std::string_view utf8, const std::vector<TRect>& clip) {
  if (utf8.empty() || clip.empty()) return;
  if (FUnwritten != nullptr && *FUnwritten) PrepareWrite();
  const TColor fg = ColorToRGB(FFont.Color());
  const std::int64_t penX = std::int64_t{x} + FOrigin.X;
  const std::size_t stride = std::size_t(FBuffer.Stride);
  TTextMetric metric;
  const int width = detail::FontEngine().ForEachGlyph(
      detail::KeyOf(FFont), utf8, metric, [&](const detail::TGlyph& glyph, int advance) {
        // A glyph with no coverage draws nothing.
        if (glyph.Coverage.empty()) return;
        const std::int64_t base = std::int64_t{y} + FOrigin.Y + metric.tmAscent;
        // The glyph box lies relative to the pen on the baseline. The clipped part's offset from
        // the box picks the first coverage byte; for example, a part starting 2 rows and 1 column
        // into a 7-wide glyph starts at byte 15.
        const TRect box =
            Translate({glyph.Left, -glyph.Top, glyph.Left + glyph.Width, glyph.Rows - glyph.Top},
                      {ClampCoord(penX + advance), ClampCoord(base)});
        for (const TRect& c : clip) {
          const TRect part = Intersect(box, c);
          if (part.IsEmpty()) continue;
          detail::BlendCoverage(
              glyph.Coverage.data() + std::size_t(part.Top - box.Top) * std::size_t(glyph.Width) +
                  std::size_t(part.Left - box.Left),
              std::size_t(glyph.Width),
              FBuffer.Bits + std::size_t(part.Top) * stride + std::size_t(part.Left), stride,
              std::size_t(part.Right - part.Left), std::size_t(part.Bottom - part.Top), fg);
        }
      });
  const std::int64_t baseline = std::int64_t{y} + FOrigin.Y + metric.tmAscent;
  // Decorations: the underline sits one pixel below the baseline when the descent leaves room;
  // the strike-out crosses the middle of the lower-case letters.
  const int em = metric.tmHeight - metric.tmInternalLeading;
  // Line thickness is em / 14 rounded, with a minimum of 1: em 14 gives 1 and em 21 gives 2. The
  // decorations span the width ForEachGlyph returned and use the same clip as the glyphs.
  const int thickness = std::max(1, static_cast<int>(std::lround(em / 14.0)));
  const int left = ClampCoord(penX), right = ClampCoord(penX + width);
  if (FFont.Style().Contains(TFontStyle::fsUnderline)) {
    const int top = ClampCoord(baseline + (metric.tmDescent >= 2 ? 1 : 0));
    FillBufferRect({left, top, right, top + thickness}, fg, clip);
  }
  if (FFont.Style().Contains(TFontStyle::fsStrikeOut)) {
    const int top = ClampCoord(baseline - std::lround(em * 0.28));
    FillBufferRect({left, top, right, top + thickness}, fg, clip);
  }
}

void TCanvas::TextOut(int x, int y, std::string_view utf8) {
  // The width is measured even without a target, because the pen position moves in any case.
  const int width = TextWidth(utf8);
  if (HasTarget()) {
    // A solid brush first fills the text's box: the text width by the font's line height.
    if (FBrush.Style() == bsSolid && width > 0) {
      FillBufferRect(Translate({x, y, x + width, y + TextHeight(utf8)}, FOrigin),
                     ColorToRGB(FBrush.Color()), FClip);
    }
    DrawText(x, y, utf8, FClip);
  }
  FPenPos = {ClampCoord(std::int64_t{x} + width), y};
}

// The clip narrows to r, which bounds both the brush fill of all of r and the text drawn at (x,
// y). The pen position does not change.
void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view utf8) {
  if (!HasTarget()) return;
  const TRect b = Translate(r, FOrigin);
  std::vector<TRect> clip;
  for (const TRect& c : FClip) {
    const TRect part = Intersect(c, b);
    if (!part.IsEmpty()) clip.push_back(part);
  }
  if (FBrush.Style() == bsSolid) FillBufferRect(b, ColorToRGB(FBrush.Color()), clip);
  DrawText(x, y, utf8, clip);
}

int TCanvas::TextWidth(std::string_view utf8) const {
  return FFont.TextWidth(utf8);
}

// Every string gets the font's line height; the text itself is not examined.
int TCanvas::TextHeight(std::string_view) const {
  return FFont.GetTextMetrics().tmHeight;
}

TSize TCanvas::TextExtent(std::string_view utf8) const {
  return {TextWidth(utf8), TextHeight(utf8)};
}

TColor TCanvas::Pixels(int x, int y) const {
  // Pending unset pixels read as black without being settled, so reading never writes. Reads reach
  // any pixel of the buffer, whether inside the clip or not.
  if (!HasTarget() || (FUnwritten != nullptr && *FUnwritten)) return clBlack;
  const std::int64_t bx = std::int64_t{x} + FOrigin.X;
  const std::int64_t by = std::int64_t{y} + FOrigin.Y;
  if (bx < 0 || by < 0 || bx >= FBuffer.Width || by >= FBuffer.Height) return clBlack;
  return FBuffer.Bits[std::size_t(by) * FBuffer.Stride + std::size_t(bx)] & 0xFFFFFF;
}

// Goes through PlotBuffer so that the clip applies.
void TCanvas::SetPixel(int x, int y, TColor color) {
  if (!HasTarget()) return;
  PlotBuffer(ClampCoord(std::int64_t{x} + FOrigin.X), ClampCoord(std::int64_t{y} + FOrigin.Y),
             ColorToRGB(color));
}

// dest is in drawing coordinates and src.Rect in the source block's coordinates. Equal sizes are
// copied 1:1 through the row operation; other sizes go to StretchInto.
void TCanvas::CombineInto(const TRect& dest, const TSourcePixels& src, bool transparent,
                          TColor transparentColor) {
  const TRect b = Translate(dest, FOrigin);
  const std::int64_t dw = b.Width(), dh = b.Height();
  const std::int64_t sw = src.Rect.Width(), sh = src.Rect.Height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // A transparent copy, an operation that reads the destination, or a stretch makes PrepareWrite
  // zero pending pixels instead of relying on this write to cover them.
  PrepareWrite(b, transparent || RopReadsDest(FCopyMode) || dw != sw || dh != sh, FClip);
  if (dw != sw || dh != sh) {
    StretchInto(b, src, transparent, transparentColor);
    return;
  }
  // The brush colour is the pattern of the copy mode.
  const detail::TRowOp op(FCopyMode, ColorToRGB(FBrush.Color()));
  if (!transparent && !RopReadsSource(FCopyMode) && !RopReadsDest(FCopyMode)) {
    // BLACKNESS, WHITENESS, PATCOPY...: one colour, written as a fill.
    std::uint32_t value = 0;
    // Every source gives the same result here, so black is passed once to learn the value.
    op.CombineSolid(clBlack, &value, 1);
    FillBufferRect(b, value, FClip);
    return;
  }
  // Destination x - source x, and the same for y: the copy is 1:1.
  const std::int64_t shiftX = std::int64_t{src.Rect.Left} - b.Left;
  const std::int64_t shiftY = std::int64_t{src.Rect.Top} - b.Top;
  // Only a single clip part with no horizontal shift can map to whole, contiguous rows.
  if (!transparent && src.Bits != nullptr && shiftX == 0 && FClip.size() == 1) {
    // Whole rows of two buffers of one width without gaps between rows: one run of pixels
    // (bitmap to bitmap copies of the same size).
    const TRect part = Intersect(b, FClip[0]);
    if (part.Left == 0 && part.Right == FBuffer.Width && FBuffer.Width == FBuffer.Stride &&
        src.Width == FBuffer.Width && src.Stride == src.Width && part.Top + shiftY >= 0 &&
        part.Bottom + shiftY <= src.Height) {
      if (part.IsEmpty()) return;
      op.Combine(src.Bits + std::size_t(part.Top + shiftY) * std::size_t(src.Stride),
                 FBuffer.Bits + std::size_t(part.Top) * std::size_t(FBuffer.Stride),
                 std::size_t(part.Width()) * std::size_t(part.Height()));
      return;
    }
  }
  // Combines buffer pixels [from, to) of row with the constant source s.
  const auto solid = [&](std::uint32_t* row, std::int64_t from, std::int64_t to, TColor s) {
    if (from >= to) return;
    // Columns without a source pixel use a black source. It is combined by the operation, or, when
    // transparent, written as black unless black is the transparent colour.
    if (!transparent) {
      op.CombineSolid(s, row + from, std::size_t(to - from));
    } else if (s != transparentColor) {
      std::fill(row + from, row + to, s);
    }
  };
  // FClip parts come from a region's non-overlapping rectangles, so no pixel is combined twice;
  // this matters for operations that read the destination.
  for (const TRect& c : FClip) {
    const TRect part = Intersect(b, c);
    if (part.IsEmpty()) continue;
    // The columns whose source pixel lies inside the source block; the rest read as black.
    std::int64_t inLeft = part.Left, inRight = part.Left;
    if (src.Bits != nullptr) {
      // Source x is bx + shiftX, so bx must lie in [-shiftX, src.Width - shiftX), cut to the part.
      // For example, shiftX = -2, src.Width = 5 and part columns 0-9 give inLeft 2 and inRight 7,
      // so columns 0, 1 and 7-9 read black.
      inLeft = std::clamp<std::int64_t>(-shiftX, part.Left, part.Right);
      inRight = std::clamp<std::int64_t>(src.Width - shiftX, inLeft, part.Right);
    }
    if (!transparent && inLeft == part.Left && inRight == part.Right && part.Top + shiftY >= 0 &&
        part.Bottom + shiftY <= src.Height) {
      // Every pixel of the part has its source pixel (the usual copy of a cached face or glyph):
      // all rows in one call.
      op.CombineRows(src.Bits + std::size_t(part.Top + shiftY) * std::size_t(src.Stride) +
                         std::size_t(part.Left + shiftX),
                     std::size_t(src.Stride),
                     FBuffer.Bits + std::size_t(part.Top) * FBuffer.Stride + std::size_t(part.Left),
                     std::size_t(FBuffer.Stride), std::size_t(part.Width()),
                     std::size_t(part.Height()));
      continue;
    }
    // Otherwise the copy goes row by row: the black left margin, then the run backed by the
    // source, then the black right margin. Rows outside the source are black throughout.
    for (int by = part.Top; by < part.Bottom; ++by) {
      std::uint32_t* row = FBuffer.Bits + std::size_t(by) * FBuffer.Stride;
      const std::int64_t sy = by + shiftY;
      if (src.Bits == nullptr || sy < 0 || sy >= src.Height || inLeft == inRight) {
        solid(row, part.Left, part.Right, clBlack);
        continue;
      }
      solid(row, part.Left, inLeft, clBlack);
      const std::uint32_t* from =
          src.Bits + std::size_t(sy) * std::size_t(src.Stride) + std::size_t(inLeft + shiftX);
      const std::size_t n = std::size_t(inRight - inLeft);
      if (transparent) {
        detail::CopyRowTransparent(from, row + inLeft, n, transparentColor);
      } else {
        op.Combine(from, row + inLeft, n);
      }
      solid(row, inRight, part.Right, clBlack);
    }
  }
}

// Uses nearest-neighbour scaling: each destination pixel takes the source pixel at its offset
// times sw / dw, truncated. For example, dw 4 and sw 2 map offsets 0-3 to 0, 0, 1, 1. A
// transparent copy ignores the copy mode and copies only the pixels that differ from the
// transparent colour.
void TCanvas::StretchInto(const TRect& b, const TSourcePixels& src, bool transparent,
                          TColor transparentColor) {
  const std::int64_t dw = b.Width(), dh = b.Height();
  const std::int64_t sw = src.Rect.Width(), sh = src.Rect.Height();
  const std::uint32_t rop = transparent ? SRCCOPY : FCopyMode;
  const TRopMasks masks = RopMasks(rop, ColorToRGB(FBrush.Color()));
  for (const TRect& c : FClip) {
    const TRect part = Intersect(b, c);
    for (int by = part.Top; by < part.Bottom; ++by) {
      const std::int64_t sy = src.Rect.Top + (by - b.Top) * sh / dh;
      std::uint32_t* row = FBuffer.Bits + std::size_t(by) * FBuffer.Stride;
      for (int bx = part.Left; bx < part.Right; ++bx) {
        const std::int64_t sx = src.Rect.Left + (bx - b.Left) * sw / dw;
        const TColor s = src.At(sx, sy);
        if (transparent && s == transparentColor) continue;
        // SRCCOPY skips the mask evaluation, since its result is the source pixel.
        row[bx] = rop == SRCCOPY ? s : ApplyRopMasks(masks, s, row[bx]);
      }
    }
  }
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  // Draws at the bitmap's own size, so CombineInto takes its 1:1 path.
  StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
  // A bitmap without pixels draws nothing. Bits also settles any pending unset pixels of the
  // bitmap before they are read.
  if (!HasTarget() || bitmap.Bits() == nullptr) return;
  TSourcePixels src{bitmap.Bits(),
                    bitmap.Width(),
                    bitmap.Height(),
                    bitmap.Width(),
                    {0, 0, bitmap.Width(), bitmap.Height()}};
  CombineInto(dest, src, bitmap.Transparent(), ColorToRGB(bitmap.TransparentColor()));
}

// src is in the source canvas's drawing coordinates. pixels keeps null Bits whenever nothing is
// read, so CombineInto treats every source pixel as black.
void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& src) {
  if (!HasTarget() || dest.IsEmpty() || src.IsEmpty()) return;
  TSourcePixels pixels;
  const TRect s = Translate(src, source.FOrigin);
  pixels.Rect = s;
  std::vector<std::uint32_t> copy;
  // Operations that ignore the source (BLACKNESS, PATCOPY, ...) read nothing.
  if (source.HasTarget() && RopReadsSource(FCopyMode)) {
    // Settles the source's pending unset state before its pixels are read.
    source.PrepareWrite();
    const TPixelBuffer& from = source.FBuffer;
    const TRect visible = Intersect(s, {0, 0, from.Width, from.Height});
    if (visible.IsEmpty()) {
      // Every source pixel reads as black.
    } else if (!ReadsWhatItWrites(from, s, visible, Translate(dest, FOrigin))) {
      pixels = {from.Bits, from.Width, from.Height, from.Stride, s};
    } else {
      // Read through a copy of the visible source part, so a copy within one buffer never
      // reads pixels it has already written.
      copy.resize(std::size_t(visible.Width()) * visible.Height());
      for (int y = visible.Top; y < visible.Bottom; ++y) {
        const std::uint32_t* row = from.Bits + std::size_t(y) * from.Stride;
        std::copy(row + visible.Left, row + visible.Right,
                  copy.data() + std::size_t(y - visible.Top) * visible.Width());
      }
      // The copy's origin is the top-left of visible, so the source rectangle shifts by that
      // amount. Pixels outside visible still read black.
      pixels = {copy.data(), visible.Width(), visible.Height(), visible.Width(),
                s.Offset(-visible.Left, -visible.Top)};
    }
  }
  CombineInto(dest, pixels, false, clBlack);
}

// Compares the address range from the first read pixel to the end of the last read row with the
// same range for the written pixels. The ranges include the gaps between rows, so interleaved rows
// also count as overlapping, and only an extra copy follows. Two canvases over one memory block
// are caught the same way.
bool TCanvas::ReadsWhatItWrites(const TPixelBuffer& source, const TRect& sourceRect,
                                const TRect& visible, const TRect& destRect) const {
  const TRect written = Intersect(destRect, {0, 0, FBuffer.Width, FBuffer.Height});
  if (written.IsEmpty()) return false;
  // A 1:1 copy onto the very same pixels reads each one just before writing it.
  if (source.Bits == FBuffer.Bits && source.Stride == FBuffer.Stride && sourceRect == destRect) {
    return false;
  }
  const auto span = [](const TPixelBuffer& buffer, const TRect& r) {
    const auto first = reinterpret_cast<std::uintptr_t>(
        buffer.Bits + std::size_t(r.Top) * buffer.Stride + std::size_t(r.Left));
    const auto last = reinterpret_cast<std::uintptr_t>(
        buffer.Bits + std::size_t(r.Bottom - 1) * buffer.Stride + std::size_t(r.Right));
    return std::pair{first, last};
  };
  const auto [readFirst, readLast] = span(source, visible);
  const auto [writeFirst, writeLast] = span(FBuffer, written);
  // Two half-open ranges overlap when each starts before the other ends.
  return readFirst < writeLast && writeFirst < readLast;
}

// Saves pen, brush, font, copy mode and pen position; the target, origin and clip are not saved.
TCanvasStateSaver::TCanvasStateSaver(TCanvas& canvas)
    : FCanvas(canvas),
      FPen(canvas.Pen()),
      FBrush(canvas.Brush()),
      FFont(canvas.Font()),
      FCopyMode(canvas.CopyMode()),
      FPenPos(canvas.PenPos()) {}

// The font is restored through Assign; the rest by assignment or setter.
TCanvasStateSaver::~TCanvasStateSaver() {
  FCanvas.Pen() = FPen;
  FCanvas.Brush() = FBrush;
  FCanvas.Font().Assign(FFont);
  FCanvas.SetCopyMode(FCopyMode);
  FCanvas.SetPenPos(FPenPos);
}

}  // namespace tk

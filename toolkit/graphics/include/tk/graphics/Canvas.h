#pragma once
/// \file
/// A software canvas drawing into a pixel buffer through a clip region.
///
/// Drawing calls take logical coordinates; logical (0,0) is the buffer pixel given as origin in
/// SetTarget. Nothing outside the clip region or the buffer is ever written. Without a target
/// every drawing call is a no-op (the pen position still moves) and Pixels reads clBlack.
/// Colours go through ColorToRGB, so system colours may be used anywhere.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tk/core/Types.h"
#include "tk/graphics/Brush.h"
#include "tk/graphics/Color.h"
#include "tk/graphics/Font.h"
#include "tk/graphics/Pen.h"
#include "tk/graphics/PixelBuffer.h"
#include "tk/graphics/RasterOp.h"
#include "tk/graphics/Region.h"

namespace tk {

class TBitmap;

/// Draws on a pixel buffer through a clip, with a brush, a pen and a font: the surface of Paint.
/// Coordinates are logical (the target's origin is their (0, 0)).
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  /// clip is in buffer coordinates; it is further limited to the buffer itself.
  void SetTarget(TPixelBuffer buffer, TPoint origin, const TRegion& clip);
  /// Drops the target; drawing then does nothing.
  void ClearTarget();
  /// Whether the canvas has a target to draw on.
  bool HasTarget() const { return FBuffer.Bits != nullptr; }

  ///@{
  /// The brush (fills), the pen (lines and outlines) and the font (text) that drawing uses.
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  ///@}
  ///@{
  /// The raster operation of Draw, CopyRect and StretchDraw.
  std::uint32_t CopyMode() const { return FCopyMode; }
  void SetCopyMode(std::uint32_t mode) { FCopyMode = mode; }
  ///@}
  ///@{
  /// Where the next LineTo starts.
  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint p) { FPenPos = p; }
  ///@}
  /// Bounds of the clip in logical coordinates; empty without a target.
  TRect ClipRect() const;

  /// Fills with the brush colour; right and bottom edges excluded; nothing for bsClear.
  void FillRect(const TRect& r);
  /// A one-pixel frame on r's outermost pixels in the brush colour; nothing for bsClear.
  void FrameRect(const TRect& r);
  /// Sets PenPos without drawing.
  void MoveTo(int x, int y);
  /// A pen line from PenPos to (x, y) without the end point; PenPos becomes (x, y). Wider pens
  /// stamp a square centred on each point of the one-pixel line.
  void LineTo(int x, int y);
  /// Outline of pen width inside the rectangle, brush fill inside the outline. With psClear the
  /// brush fills the whole rectangle.
  void Rectangle(int left, int top, int right, int bottom);
  /// Rectangle on r's edges.
  void Rectangle(const TRect& r);
  /// Fills the interior (even-odd rule, right and bottom edges excluded) with the brush, then
  /// outlines every edge including its end points with the pen.
  void Polygon(const std::vector<TPoint>& points);

  /// (x, y) is the top-left of the text cell. With a solid brush the extent (TextExtent) is first
  /// filled with the brush colour; glyphs are alpha-blended in Font().Color(). PenPos moves to
  /// the end of the text.
  void TextOut(int x, int y, std::string_view utf8);
  /// As TextOut but clipped to r; with a solid brush all of r is filled first.
  void TextRect(const TRect& r, int x, int y, std::string_view utf8);
  ///@{
  /// The size of the text's cell in the canvas's font: the sum of the advances, and the font's
  /// height.
  int TextWidth(std::string_view utf8) const;
  int TextHeight(std::string_view utf8) const;
  TSize TextExtent(std::string_view utf8) const;
  ///@}

  /// Reads the pixel; clBlack without a target or outside the buffer.
  TColor Pixels(int x, int y) const;
  /// Sets one pixel through the clip.
  void SetPixel(int x, int y, TColor color);

  /// Copies the bitmap with CopyMode. A Transparent bitmap is always copied as SRCCOPY with its
  /// TransparentColor pixels skipped.
  void Draw(int x, int y, const TBitmap& bitmap);
  /// Combines src of source into dest with CopyMode; equal sizes copy exactly, other sizes scale
  /// by nearest neighbour. source may be this canvas. Empty or inverted rectangles do nothing.
  /// Source pixels outside the source buffer read as black.
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& src);
  /// Draws the whole bitmap scaled into dest, with CopyMode.
  void StretchDraw(const TRect& dest, const TBitmap& bitmap);

 private:
  friend class TBitmap;
  struct TSourcePixels;
  // Before writing: a target whose pixels are still unwritten black (see TBitmap) gets them
  // written, unless this write covers every pixel of the buffer without reading any.
  void PrepareWrite(const TRect& bufferRect, bool readsTarget, const std::vector<TRect>& clip);
  void PrepareWrite() { PrepareWrite({}, true, FClip); }
  void CombineInto(const TRect& dest, const TSourcePixels& src, bool transparent,
                   TColor transparentColor);
  // CombineInto for sizes that differ: nearest-neighbour scaling.
  void StretchInto(const TRect& bufferDest, const TSourcePixels& src, bool transparent,
                   TColor transparentColor);
  // Whether a copy from sourceRect of source (visible: its part inside that buffer) to destRect
  // of this canvas's buffer could read pixels it has already written.
  bool ReadsWhatItWrites(const TPixelBuffer& source, const TRect& sourceRect, const TRect& visible,
                         const TRect& destRect) const;
  TRect ToBuffer(const TRect& r) const { return r.Offset(FOrigin.X, FOrigin.Y); }
  void FillBufferRect(const TRect& bufferRect, TColor rgb, const std::vector<TRect>& clip);
  void PlotBuffer(int bx, int by, TColor rgb);
  void DrawPenLine(TPoint from, TPoint to, bool includeEnd);
  void DrawText(int x, int y, std::string_view utf8, const std::vector<TRect>& clip);

  TPixelBuffer FBuffer;
  TPoint FOrigin;
  // Clip parts in buffer coordinates, already limited to the buffer.
  std::vector<TRect> FClip;
  TBrush FBrush;
  TPen FPen;
  TFont FFont;
  std::uint32_t FCopyMode = SRCCOPY;
  TPoint FPenPos;
  // The target bitmap's flag for pixels not yet written; null for other targets.
  bool* FUnwritten = nullptr;
};

/// Saves pen, brush, font, copy mode and pen position; restores them when it goes out of scope.
class TCanvasStateSaver {
 public:
  /// Saves the canvas's state.
  explicit TCanvasStateSaver(TCanvas& canvas);
  ~TCanvasStateSaver();
  TCanvasStateSaver(const TCanvasStateSaver&) = delete;
  TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

 private:
  TCanvas& FCanvas;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  std::uint32_t FCopyMode;
  TPoint FPenPos;
};

}  // namespace tk

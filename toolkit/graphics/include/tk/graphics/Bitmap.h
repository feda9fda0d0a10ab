#pragma once
/// \file
/// An off-screen picture in TColor layout (0x00BBGGRR), drawn on through its canvas.

#include <cstdint>
#include <memory>

#include "tk/graphics/Canvas.h"
#include "tk/graphics/Color.h"
#include "tk/graphics/PixelBuffer.h"

namespace tk {

/// An off-screen picture in TColor layout, drawn on through its Canvas; movable, not copyable.
class TBitmap {
 public:
  TBitmap() = default;
  /// Negative sizes count as 0; a size of more than 2^28 pixels throws std::length_error.
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  /// Takes the pixels over; `other` is left empty.
  TBitmap(TBitmap&& other) noexcept;
  /// Frees the pixels held and takes those of `other`, which is left empty.
  TBitmap& operator=(TBitmap&& other) noexcept;
  ~TBitmap();

  ///@{
  /// The size in pixels; the setters go through SetSize.
  int Width() const { return FWidth; }
  void SetWidth(int width) { SetSize(width, FHeight); }
  int Height() const { return FHeight; }
  void SetHeight(int height) { SetSize(FWidth, height); }
  ///@}
  /// Keeps the overlapping old pixels; new pixels are black. Re-targets the canvas.
  void SetSize(int width, int height);

  /// A canvas on the whole bitmap, created on first use.
  TCanvas& Canvas();
  /// Row y (0 <= y < Height); throws std::out_of_range otherwise.
  std::uint32_t* ScanLine(int y);
  /// Row y, read-only.
  const std::uint32_t* ScanLine(int y) const;
  /// Rows are packed: the stride is Width.
  const std::uint32_t* Bits() const;
  /// The pixels as a buffer to draw into.
  TPixelBuffer Buffer();
  /// Opaque non-zero identity while the bitmap has pixels, 0 when empty.
  std::uintptr_t Handle() const;

  ///@{
  /// Whether drawing the bitmap skips its TransparentColor (default false).
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent) { FTransparent = transparent; }
  ///@}
  ///@{
  /// The colour skipped by transparent drawing: the bottom-left pixel unless one was set
  /// (clBlack for an empty bitmap). SetTransparentColor(clDefault) returns to that default.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color) { FTransparentColor = color; }
  ///@}

 private:
  void Retarget();
  // Writes the black that new pixels stand for, unless something has covered them already.
  void Blacken() const;

  int FWidth = 0;
  int FHeight = 0;
  std::unique_ptr<std::uint32_t[]> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
  bool FTransparent = false;
  TColor FTransparentColor = clDefault;
  // New pixels are black but left unwritten until they are read or partly drawn over: the
  // first drawing often covers them all (a temporary bitmap cleared for a paint), and then
  // they are written once instead of twice. The canvas clears this when it covers them.
  mutable bool FUnwritten = false;
};

}  // namespace tk

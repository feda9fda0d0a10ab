#pragma once
/// \file
/// The line used by TCanvas for lines and outlines.

#include "tk/graphics/Color.h"

namespace tk {

/// psDash draws 18 pixels on and 6 off, psDot 3 on and 3 off, as the classic cosmetic pens;
/// the gaps are left untouched. Patterns apply to one-pixel pens; wider pens always draw solid.
enum TPenStyle { psSolid, psDash, psDot, psClear };

/// The line of TCanvas's lines and outlines: colour, width and style.
class TPen {
 public:
  ///@{
  /// The line colour (default clBlack).
  TColor Color() const { return FColor; }
  void SetColor(TColor color) { FColor = color; }
  ///@}
  ///@{
  /// Width in pixels; values below 1 draw as 1.
  int Width() const { return FWidth; }
  void SetWidth(int width) { FWidth = width; }
  ///@}
  ///@{
  /// The pattern (default psSolid; psClear draws nothing).
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle style) { FStyle = style; }
  ///@}
  /// Pens are equal when colour, width and style are.
  friend bool operator==(const TPen&, const TPen&) = default;

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
};

}  // namespace tk

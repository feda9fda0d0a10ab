#pragma once
/// \file
/// The fill used by TCanvas for areas and text backgrounds.

#include "tk/graphics/Color.h"

namespace tk {

/// Whether a brush fills (bsSolid) or leaves the background (bsClear).
enum TBrushStyle { bsSolid, bsClear };

/// The fill of TCanvas's shapes and text backgrounds.
class TBrush {
 public:
  ///@{
  /// The fill colour (default clWhite).
  TColor Color() const { return FColor; }
  void SetColor(TColor color) { FColor = color; }
  ///@}
  ///@{
  /// Whether the brush fills (default bsSolid).
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle style) { FStyle = style; }
  ///@}
  /// Brushes are equal when colour and style are.
  friend bool operator==(const TBrush&, const TBrush&) = default;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

}  // namespace tk

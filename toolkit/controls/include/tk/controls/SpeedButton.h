#pragma once
/// \file
/// TSpeedButton: a push button without a window that never takes the focus, as on tool bars.
/// It shows a glyph (and a caption, if one is set) on a raised face; the face is sunken while
/// the button is pressed or Down.
///
/// Mouse: a left press captures the mouse until the release (csCaptureMouse), so OnMouseMove and
/// OnMouseUp keep arriving, in the button's client coordinates, wherever the pointer goes. A
/// release over the button clicks it (OnClick).
///
/// Groups: with a GroupIndex other than 0 a click latches the button Down and releases the other
/// buttons of the same parent with the same GroupIndex; a click on a Down button releases it only
/// with AllowAllUp. With GroupIndex 0 the button is never Down.
///
/// Glyph: one bitmap holding NumGlyphs images of equal width side by side, in the order up,
/// disabled, pressed, down; a state without an image of its own shows the first one (a disabled
/// button then shows it embossed). The colour of the bitmap's bottom-left pixel is transparent.
/// The glyph is centred, one pixel down and right while pressed or Down.
///
///   button->SetGlyph(LoadBitmap(HInstance, "DropDown"));  // takes the handle over; 0: no glyph

#include <cstdint>

#include "tk/controls/ButtonBehavior.h"
#include "tk/controls/GraphicControl.h"
#include "tk/graphics/Bitmap.h"
#include "tk/graphics/BitmapHandle.h"

namespace tk {

/// A flat button without a window that never takes the focus, showing a glyph and a caption; with a
/// GroupIndex it stays down as one of a group. The spin edit's drop button is one.
class TSpeedButton : public TGraphicControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TSpeedButton(TComponent* owner);

  /// The class information of TSpeedButton: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The glyph bitmap (see above); empty for none.
  const TBitmap& Glyph() const { return FGlyph; }
  /// Replaces the glyph; the old bitmap is freed.
  void SetGlyph(TBitmap glyph);
  /// Takes the handle over (it is invalid afterwards) and replaces the glyph with its bitmap;
  /// 0 removes the glyph.
  void SetGlyph(HBITMAP handle);

  ///@{
  /// Images in the glyph, 1..4; other values are brought into that range.
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int value);
  ///@}
  ///@{
  /// Setting 0 releases the button.
  std::int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(std::int32_t value);
  ///@}
  ///@{
  /// Kept false while GroupIndex is 0. Setting it true releases the rest of the group.
  bool Down() const { return FDown; }
  void SetDown(bool value);
  ///@}
  ///@{
  /// Whether a click may release the Down button of a group (leaving all of the group up).
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value) { FAllowAllUp = value; }
  ///@}
  ///@{
  /// A flat button shows its frame only under the pointer, pressed or Down.
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  ///@}

  /// Drawn pressed now: held with the pointer over it.
  bool Pressed() const { return FBehavior.Pressed(); }

  void Dispatch(TMessage& message) override;

  /// A push button; a toggle button when it belongs to a group. Its one action clicks it.
  TAccessibleRole AccessibleRole() const override;
  void AccessibleStates(TAccessibleStates& states) const override;
  int AccessibleActionCount() const override { return 1; }
  std::string AccessibleActionName(int index) const override;
  bool DoAccessibleAction(int index) override;

 protected:
  std::string AccessibleDefaultName() const override;
  void Paint() override;
  void Click() override;
  void EnabledChanged() override;

 private:
  // The image index shown now and its width.
  int ImageIndex() const;
  int ImageWidth() const;
  void DrawFace(TCanvas& canvas, const TRect& client);
  void DrawContents(TCanvas& canvas, const TRect& client);
  void ReleaseGroup();

  TBitmap FGlyph;
  int FNumGlyphs = 1;
  std::int32_t FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FFlat = false;
  TButtonBehavior FBehavior;
  // Counts the glyphs set, so that the face below knows its glyph from a newer one.
  unsigned FGlyphVersion = 0;
  // The face (bevel, fill and glyph) as last drawn, and everything it shows then: a repaint
  // that changes none of it copies the face instead of drawing it again. Only a button without
  // a caption keeps one.
  struct TFaceKey {
    int Width = -1;
    int Height = -1;
    bool Enabled = false;
    bool Pressed = false;
    bool Down = false;
    bool Flat = false;
    bool Hot = false;
    TColor Color = clNone;
    unsigned GlyphVersion = 0;
    int NumGlyphs = 0;
    friend bool operator==(const TFaceKey&, const TFaceKey&) = default;
  };
  TFaceKey FFaceKey;
  TBitmap FFace;
};

}  // namespace tk

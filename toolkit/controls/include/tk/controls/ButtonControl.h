#pragma once
/// \file
/// TButtonControl: what a check box and a radio button share: a 13-pixel box or circle at the left,
/// vertically centred, the caption (with its accelerator) 4 pixels after it, the dotted focus
/// rectangle around the caption while focused, and the press: a left press, or Space, shows the box
/// pressed (its field in the face colour) until the release, which clicks the control when the
/// pointer is still over it (Space: always). Alt with the accelerator clicks it too, and gives it
/// the focus.

#include <cstdint>

#include "tk/controls/ButtonBehavior.h"
#include "tk/controls/CustomControl.h"

namespace tk {

/// The base of the check box and the radio button (see the file description above).
class TButtonControl : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TButtonControl(TComponent* owner);

  /// The class information of TButtonControl: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// Shown pressed now (held with the pointer over it, or Space held).
  bool Pressed() const { return FBehavior.Pressed() || FSpaceDown; }
  ///@{
  /// The client rectangle of the box (or circle) and of the caption's text.
  TRect GlyphRect() const;
  TRect CaptionRect();
  ///@}

  bool DialogKey(std::uint16_t key, TShiftState shift) override;
  void Dispatch(TMessage& message) override;
  /// A check box or radio button offers one action, "click", that acts as a click by the user.
  int AccessibleActionCount() const override { return 1; }
  std::string AccessibleActionName(int index) const override;
  bool DoAccessibleAction(int index) override;

 protected:
  std::string AccessibleDefaultName() const override;
  /// The box or circle in its state, drawn into `r` (GlyphRect).
  virtual void DrawGlyph(TCanvas& canvas, const TRect& r) = 0;
  /// The glyph's size: 13 for a check box, 12 for a radio button.
  virtual int GlyphSize() const = 0;
  void Paint() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void KeyUp(std::uint16_t& key, TShiftState shift) override;
  void DoExit() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void EnabledChanged() override;

 private:
  bool FSpaceDown = false;
  TButtonBehavior FBehavior;
};

}  // namespace tk

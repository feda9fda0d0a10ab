#pragma once
/// \file
/// TRadioButton: one of a group of choices; the radio buttons with the same parent are one group,
/// of which at most one is checked: checking one clears the others. A click, Space or the
/// caption's accelerator checks it; the arrow keys move the focus to the previous (Up, Left) or
/// next (Down, Right) radio button of the group, around the end, and check it. The checked one is
/// the group's tab stop. Becoming checked fires OnClick.

#include "tk/controls/ButtonControl.h"

namespace tk {

/// One choice of a group (see the file description above).
class TRadioButton : public TButtonControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TRadioButton(TComponent* owner);

  /// The class information of TRadioButton: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// Whether this choice is taken (default false, stored when true); checking it clears the others
  /// of the group and fires OnClick.
  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  ///@}
  /// Described to assistive technology as a radio button, checked when on.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::RadioButton; }
  void AccessibleStates(TAccessibleStates& states) const override;

 protected:
  void Click() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void DrawGlyph(TCanvas& canvas, const TRect& r) override;
  int GlyphSize() const override { return 12; }

 private:
  bool FChecked = false;
  bool FClicking = false;
};

}  // namespace tk

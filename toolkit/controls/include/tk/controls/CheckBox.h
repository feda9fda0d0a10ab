#pragma once
/// \file
/// TCheckBox: a box that a click, Space or the caption's accelerator checks and clears. With
/// AllowGrayed a click goes unchecked -> grayed -> checked -> unchecked; without it, between
/// unchecked and checked. Every change of State fires OnClick, as the classic control does, whether
/// the user or the program made it.

#include "tk/controls/ButtonControl.h"

namespace tk {

/// A check box's state; grayed means neither.
enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

/// A check box (see the file description above).
class TCheckBox : public TButtonControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TCheckBox(TComponent* owner);

  /// The class information of TCheckBox: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// The box's state (default cbUnchecked, stored when different); a change fires OnClick.
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState value);
  ///@}
  ///@{
  /// Checked is State == cbChecked; setting it false from grayed clears the box.
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
  ///@}
  ///@{
  /// Whether clicks pass through cbGrayed (default false, stored when true).
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  ///@}
  /// Described to assistive technology as a check box, checked or (grayed) indeterminate.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::CheckBox; }
  void AccessibleStates(TAccessibleStates& states) const override;

 protected:
  void Click() override;
  void DrawGlyph(TCanvas& canvas, const TRect& r) override;
  int GlyphSize() const override { return 13; }

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  // Set while a change of State fires OnClick, so that it does not toggle again.
  bool FClicking = false;
};

}  // namespace tk

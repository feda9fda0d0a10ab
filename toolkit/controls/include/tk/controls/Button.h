#pragma once
/// \file
/// TButton: a push button with a window, which takes the focus.
///
/// Mouse: a left press shows it pressed until the release, which clicks it when over the button.
/// Keyboard: Space held shows it pressed, released clicks it; Alt with the caption's accelerator
/// clicks it. Enter anywhere on the form clicks the Default button (or the focused button, which
/// takes its place meanwhile); Escape clicks the Cancel button.
/// Look: a raised face; the default button (the focused one, or the Default one while no button
/// has the focus) with an extra dark frame; sunken while pressed; a dotted focus rectangle while
/// focused; gray embossed text when disabled.
/// A click fires OnClick, then hands ModalResult (when not mrNone) to the form the button is on,
/// which ends a ShowModal with it.

#include <cstdint>

#include "tk/controls/ButtonBehavior.h"
#include "tk/controls/CustomControl.h"

namespace tk {

/// What ends a modal form: a button's ModalResult, returned by TForm::ShowModal.
using TModalResult = std::int32_t;
///@{
/// The classic modal results; mrNone (0) ends nothing.
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
///@}

/// A push button with a window, which takes the focus (see the file description above).
class TButton : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TButton(TComponent* owner);

  /// The class information of TButton: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// Whether Enter on the form clicks this button (default false, stored when true).
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  ///@}
  ///@{
  /// Whether Escape on the form clicks this button (default false, stored when true).
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  ///@}
  ///@{
  /// What a click hands to the button's form (default mrNone, stored when not 0).
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  ///@}

  /// Drawn pressed now: held with the pointer over it, or Space held.
  bool Pressed() const { return FBehavior.Pressed() || FSpaceDown; }
  /// Drawn with the default button's dark frame now.
  bool Active() const;
  /// Clicks the button as a user would.
  void PerformClick();

  bool DialogKey(std::uint16_t key, TShiftState shift) override;
  bool WantsKey(std::uint16_t key, TShiftState shift) const override;
  void Dispatch(TMessage& message) override;
  /// Described to assistive technology as a push button with the default state and a "press"
  /// action.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::PushButton; }
  void AccessibleStates(TAccessibleStates& states) const override;
  int AccessibleActionCount() const override { return 1; }
  std::string AccessibleActionName(int index) const override;
  bool DoAccessibleAction(int index) override;

 protected:
  std::string AccessibleDefaultName() const override;
  void Paint() override;
  void Click() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void KeyUp(std::uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void EnabledChanged() override;

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  bool FSpaceDown = false;
  TButtonBehavior FBehavior;
};

}  // namespace tk

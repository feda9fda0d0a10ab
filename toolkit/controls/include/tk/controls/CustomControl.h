#pragma once
/// \file
/// TCustomControl: a windowed control that paints itself on its Canvas in a virtual Paint.

#include "tk/graphics/Canvas.h"
#include "tk/window/WinControl.h"

namespace tk {

/// A windowed control that draws itself: the usual base of a control that takes the focus and
/// the keyboard. It paints on its Canvas in Paint.
class TCustomControl : public TWinControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TCustomControl(TComponent* owner);

  /// The class information of TCustomControl: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The canvas of the control's client area. During a paint it draws into the window's back
  /// buffer, clipped to what is to be painted; outside a paint it draws on the visible part.
  TCanvas& Canvas();
  void Dispatch(TMessage& message) override;

 protected:
  /// Draws the control on Canvas when the window system asks (WM_PAINT), after the background was
  /// filled with Color; the base draws nothing more. Override it to draw; never paint elsewhere.
  virtual void Paint();

 private:
  TCanvas FCanvas;
  bool FPainting = false;
};

}  // namespace tk

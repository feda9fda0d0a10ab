#pragma once

#include "tk/graphics/Canvas.h"
#include "tk/window/Control.h"

namespace tk {

/// TGraphicControl: a control without a window, painted by its parent on the parent's surface.
/// A control without a window of its own (a label, a speed button): its parent paints it on the
/// parent's surface, and it takes no focus.
class TGraphicControl : public TControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TGraphicControl(TComponent* owner);

  /// The class information of TGraphicControl: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The canvas of the control's area on its parent's surface, clipped to the control.
  TCanvas& Canvas();
  void Dispatch(TMessage& message) override;

 protected:
  /// Draws the control on Canvas when its parent paints; the base draws nothing.
  virtual void Paint();

 private:
  TCanvas FCanvas;
  bool FPainting = false;
};

}  // namespace tk

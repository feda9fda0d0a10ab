#pragma once

#include "tk/graphics/Canvas.h"
#include "tk/window/Control.h"

namespace tk {

/// TGraphicControl: a control without a window, painted by its parent on the parent's surface.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TCanvas& Canvas();
  void Dispatch(TMessage& message) override;

 protected:
  virtual void Paint();

 private:
  TCanvas FCanvas;
  bool FPainting = false;
};

}  // namespace tk

#pragma once
/// \file
/// TGroupBox: a container with an etched frame (a shadow line with a highlight line one pixel
/// down and right of it) and its caption set into the top edge, 8 pixels from the left. The
/// frame's top runs through the middle of the caption's height; children are aligned inside it.

#include "tk/controls/CustomControl.h"

namespace tk {

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

 protected:
  void Paint() override;
  void AlignControls(TRect& rect) override;
};

}  // namespace tk

#pragma once
/// \file
/// TGroupBox: a container with an etched frame (a shadow line with a highlight line one pixel
/// down and right of it) and its caption set into the top edge, 8 pixels from the left. The
/// frame's top runs through the middle of the caption's height; children are aligned inside it.

#include "tk/controls/CustomControl.h"

namespace tk {

/// A captioned frame around related controls (see the file description above).
class TGroupBox : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TGroupBox(TComponent* owner);

  /// The class information of TGroupBox: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

 protected:
  std::string AccessibleDefaultName() const override;
  void Paint() override;
  void AlignControls(TRect& rect) override;
};

}  // namespace tk

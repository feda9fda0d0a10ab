#pragma once
/// \file
/// TPanel: a container with raised or lowered bevels, a border width and an optional caption.

#include "tk/controls/CustomControl.h"

namespace tk {

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TPanel(TComponent* owner);

  /// The class information of TPanel: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v);

 protected:
  void Paint() override;
  /// Children are aligned inside the bevels and the border width.
  void AlignControls(TRect& rect) override;

 private:
  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
};

}  // namespace tk

#pragma once
/// \file
/// TPanel: a container with raised or lowered bevels, a border width and an optional caption.

#include "tk/controls/CustomControl.h"

namespace tk {

/// A bevel's look: none, sunken, raised, or blank space of its width.
enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

/// A container with optional bevels and a caption in its middle; the spin edit's buttons sit on
/// one.
class TPanel : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TPanel(TComponent* owner);

  /// The class information of TPanel: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// The outer bevel (default bvRaised) and the inner one (default bvNone); stored when different.
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v);
  ///@}
  ///@{
  /// The width of each bevel (default 1) and the space between them (BorderWidth, default 0), in
  /// pixels; stored when different.
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v);
  ///@}

 protected:
  std::string AccessibleDefaultName() const override;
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

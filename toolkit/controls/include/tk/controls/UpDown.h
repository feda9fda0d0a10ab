#pragma once
/// \file
/// TUpDown: a pair of arrow buttons that step Position within Min..Max, as beside a spin edit.
/// It is not a tab stop and never takes the focus.
///
/// A press on an arrow moves Position by Increment (up or right: +, down or left: -); held, the
/// arrow repeats after TButtonBehavior::kRepeatDelayMs and then every kRepeatIntervalMs until the
/// release. At an end Position stays there, or with Wrap goes to the other end.
///
/// OnClick reports a step by comparing the new Position with the position recorded before it:
/// higher is btNext, lower is btPrev, equal is not reported (so a wrap from Max to Min reports
/// btPrev). The recorded position becomes the step's new position only after OnClick returns:
/// a handler that moves Position again must do so later (posting a message to itself), or its
/// change is not taken as the base of the next comparison. Setting Position from code records it
/// at once.

#include <cstdint>
#include <functional>

#include "tk/controls/ButtonBehavior.h"
#include "tk/controls/CustomControl.h"
#include "tk/graphics/Bitmap.h"

namespace tk {

/// Which arrow stepped: btNext up (or right), btPrev down (or left).
enum TUDBtnType : std::uint8_t { btNext, btPrev };
/// How the two arrows are arranged.
enum TUDOrientation : std::uint8_t { udHorizontal, udVertical };

/// A step by one of the arrows.
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

/// A pair of arrow buttons that step Position by Increment within Min..Max, repeating while held;
/// the spin edit's arrows are one.
class TUpDown : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TUpDown(TComponent* owner);

  /// The class information of TUpDown: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// Setting Min above Max raises Max, and Max below Min lowers Min; Position follows.
  std::int32_t Min() const { return FMin; }
  void SetMin(std::int32_t value);
  ///@}
  ///@{
  /// The highest position (stored when different); see Min.
  std::int32_t Max() const { return FMax; }
  void SetMax(std::int32_t value);
  ///@}
  ///@{
  /// Kept within Min..Max; also recorded as the base of the next click's comparison.
  std::int32_t Position() const { return FPosition; }
  void SetPosition(std::int32_t value);
  ///@}
  ///@{
  /// How far one step moves Position (default 1, stored when different).
  std::int32_t Increment() const { return FIncrement; }
  void SetIncrement(std::int32_t value) { FIncrement = value; }
  ///@}
  ///@{
  /// Whether a step past an end goes to the other end (default false, stored when true).
  bool Wrap() const { return FWrap; }
  void SetWrap(bool value) { FWrap = value; }
  ///@}
  ///@{
  /// Vertical: up arrow above the down arrow; horizontal: left arrow beside the right arrow.
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation value);
  ///@}

  ///@{
  /// Hides TControl's notify-style OnClick: an up-down's click says which arrow stepped.
  const TUDClickEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TUDClickEvent e) { FOnClick = std::move(e); }
  ///@}

  /// The arrow's rectangle in client coordinates: btNext is the upper (vertical) or right
  /// (horizontal) one.
  TRect ArrowRect(TUDBtnType button) const;
  /// Drawn pressed now.
  bool ArrowPressed(TUDBtnType button) const;

  /// A spin button with the value Position; its arrows are two push buttons (parts 0 and 1: the
  /// next and the previous arrow).
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::SpinButton; }
  bool AccessibleRange(TAccessibleRange& range) const override;
  bool SetAccessibleValue(double value) override;
  int AccessiblePartCount() const override { return 2; }
  TAccessiblePart AccessiblePartInfo(int part) const override;
  TRect AccessiblePartRect(int part) const override;
  bool DoAccessiblePartAction(int part) override;

  /// Steps as a press on the arrow does.
  void Step(TUDBtnType button);

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void EnabledChanged() override;
  /// Fires OnClick for a step that moved Position.
  virtual void ArrowClick(TUDBtnType button);

 private:
  TButtonBehavior& Behavior(TUDBtnType button) { return button == btNext ? FNext : FPrev; }
  void DrawArrow(TCanvas& canvas, TUDBtnType button);

  std::int32_t FMin = 0;
  std::int32_t FMax = 100;
  std::int32_t FPosition = 0;
  // The position the next step is compared with.
  std::int32_t FRecorded = 0;
  std::int32_t FIncrement = 1;
  bool FWrap = false;
  TUDOrientation FOrientation = udVertical;
  TUDClickEvent FOnClick;
  TButtonBehavior FNext;
  TButtonBehavior FPrev;
  // The two arrows as last drawn, and everything they show then: a repaint that changes none of it
  // copies them instead of drawing the bevels and triangles again.
  struct TFaceKey {
    int Width = -1;
    int Height = -1;
    TUDOrientation Orientation = udVertical;
    bool Enabled = false;
    bool NextPressed = false;
    bool PrevPressed = false;
    TColor Color = clNone;
    friend bool operator==(const TFaceKey&, const TFaceKey&) = default;
  };
  TFaceKey FFaceKey;
  TBitmap FFace;
};

}  // namespace tk

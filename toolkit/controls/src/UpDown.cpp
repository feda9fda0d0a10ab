/*
 * A two-arrow stepping control. Each arrow's button behavior auto-repeats and calls Step, which
 * moves FPosition through StepPosition and raises OnClick when the position differs from
 * FRecorded, the last value reported or set. Paint redraws a cached face only when its key
 * changes. The accessibility methods expose the range and the two arrows as parts 0 and 1.
 */
#include "tk/controls/UpDown.h"
#include "tk/core/ComponentTracker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArrowButton.h"
#include "CachedFace.h"
#include "Frame3D.h"
#include "UpDownGeometry.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/Window.h"

namespace tk {

namespace {
// These names are indexed by ordinal, so their order must match TUDOrientation's values.
const std::vector<std::string> kOrientationNames{"udHorizontal", "udVertical"};
}

const TClassInfo& TUpDown::StaticClass() {
  // The info is built once, on first call; properties are listed in storage order.
  static const TClassInfo info(
      "TUpDown", &TCustomControl::StaticClass(),
      [](TComponent* owner) { return new TUpDown(owner); },
      TPropertyList<TUpDown>()
          .Integer("Min", &TUpDown::Min, &TUpDown::SetMin, 0)
          .Integer("Max", &TUpDown::Max, &TUpDown::SetMax, 100)
          .Integer("Position", &TUpDown::Position, &TUpDown::SetPosition, 0)
          .Integer("Increment", &TUpDown::Increment, &TUpDown::SetIncrement, 1)
          .Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap, false)
          .Enum("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation, kOrientationNames,
                udVertical)
          .Boolean("Enabled", &TUpDown::Enabled, &TUpDown::SetEnabled, true)
          .Boolean("Visible", &TUpDown::Visible, &TUpDown::SetVisible, true)
          .Boolean("TabStop", &TUpDown::TabStop, &TUpDown::SetTabStop, false)
          .Event("OnClick")
          .Take());
  return info;
}

// The hit tests call ArrowRect on every query, so they follow the current size and orientation.
TUpDown::TUpDown(TComponent* owner)
    : TCustomControl(owner),
      FNext([this](TPoint p) { return ArrowRect(btNext).Contains(p); }),
      FPrev([this](TPoint p) { return ArrowRect(btPrev).Contains(p); }) {
  // The control is opaque because Paint copies a face that covers the whole client area.
  SetControlStyle((ControlStyle() | csOpaque) & ~static_cast<TControlStyle>(csDoubleClicks));
  SetBounds(Left(), Top(), 16, 24);
  SetColor(clBtnFace);
  SetTabStop(false);
  for (TUDBtnType button : {btNext, btPrev}) {
    TButtonBehavior& b = Behavior(button);
    b.SetAutoRepeat(true);
    // Paint's key includes the pressed states, so a change of press must trigger a repaint.
    b.OnChange = [this] { Invalidate(); };
    b.OnPush = [this, button] { Step(button); };
  }
}

void TUpDown::SetMin(std::int32_t value) {
  if (value == FMin) return;
  FMin = value;
  // Raising Min past Max drags Max along. With 0..100 at position 50, SetMin(200) leaves 200..200
  // at position 200.
  if (FMax < FMin) FMax = FMin;
  SetPosition(FPosition);
}

void TUpDown::SetMax(std::int32_t value) {
  if (value == FMax) return;
  FMax = value;
  if (FMin > FMax) FMin = FMax;
  SetPosition(FPosition);
}

void TUpDown::SetPosition(std::int32_t value) {
  FPosition = std::clamp(value, FMin, FMax);
  // Updating FRecorded here means a set value is never reported later as a click.
  FRecorded = FPosition;
}

void TUpDown::SetOrientation(TUDOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  // Any press is cancelled because the arrows' rectangles change meaning with the orientation.
  FNext.Cancel();
  FPrev.Cancel();
  Invalidate();
}

TRect TUpDown::ArrowRect(TUDBtnType button) const {
  const int w = Width(), h = Height();
  if (FOrientation == udVertical) {
    // On a 16 x 24 vertical control, next takes rows 0..12 and prev takes 12..24. On odd sizes the
    // second half gets the extra pixel.
    const int split = h / 2;
    return button == btNext ? TRect{0, 0, w, split} : TRect{0, split, w, h};
  }
  const int split = w / 2;
  return button == btPrev ? TRect{0, 0, split, h} : TRect{split, 0, w, h};
}

bool TUpDown::ArrowPressed(TUDBtnType button) const {
  return (button == btNext ? FNext : FPrev).Pressed();
}

void TUpDown::Step(TUDBtnType button) {
  // The 64-bit negation cannot overflow, even for the most negative increment.
  const std::int64_t delta =
      button == btNext ? std::int64_t(FIncrement) : -std::int64_t(FIncrement);
  const std::int32_t next = StepPosition(FPosition, delta, FMin, FMax, FWrap);
  FPosition = next;
  // At an end without Wrap the position stays put, and nothing is reported.
  if (next == FRecorded) return;
  NotifyAccessible(*this, TAccessibleEvent::ValueChanged);
  TComponentTracker alive(this);
  // The direction comes from the values, not the arrow. With Wrap, stepping next from Max to Min
  // is reported as btPrev.
  ArrowClick(next > FRecorded ? btNext : btPrev);
  // The OnClick handler may destroy the control, so no member may be touched after that.
  if (alive.Deleted()) return;
  FRecorded = next;
}

void TUpDown::ArrowClick(TUDBtnType button) {
  if (FOnClick) FOnClick(this, button);
}

void TUpDown::Dispatch(TMessage& message) {
  // Either behavior's handlers may destroy the control, so each step checks before going on.
  TComponentTracker alive(this);
  FNext.Handle(message, *this);
  if (alive.Deleted()) return;
  FPrev.Handle(message, *this);
  if (alive.Deleted()) return;
  TCustomControl::Dispatch(message);
}

void TUpDown::EnabledChanged() {
  if (!Enabled()) {
    // Disabling cancels presses, so auto repeat stops and no arrow stays drawn pressed.
    FNext.Cancel();
    FPrev.Cancel();
  }
  TCustomControl::EnabledChanged();
}

void TUpDown::Paint() {
  const TFaceKey key{Width(),         Height(),        FOrientation, Enabled(),
                     FNext.Pressed(), FPrev.Pressed(), Color()};
  // A zero-sized control has no face to draw.
  if (key.Width <= 0 || key.Height <= 0) return;
  if (!(key == FFaceKey)) {
    // Drawn on a bitmap in client coordinates.
    TCanvas& face = BeginFace(FFace, key.Width, key.Height);
    DrawArrow(face, btNext);
    DrawArrow(face, btPrev);
    FFaceKey = key;
  }
  // The two arrows split the client area between them: one copy shows both.
  DrawFace(Canvas(), 0, 0, FFace);
}

void TUpDown::DrawArrow(TCanvas& canvas, TUDBtnType button) {
  const bool next = button == btNext;
  const TArrowDirection direction = FOrientation == udVertical
                                        ? (next ? TArrowDirection::Up : TArrowDirection::Down)
                                        : (next ? TArrowDirection::Right : TArrowDirection::Left);
  DrawArrowButton(canvas, ArrowRect(button), direction, ArrowPressed(button), Enabled(), Color());
}

bool TUpDown::AccessibleRange(TAccessibleRange& range) const {
  range = {double(FPosition), double(FMin), double(FMax), double(FIncrement)};
  return true;
}

bool TUpDown::SetAccessibleValue(double value) {
  // std::lround rounds halves away from zero. SetPosition then clamps the value and also sets
  // FRecorded, so no OnClick follows.
  SetPosition(static_cast<std::int32_t>(std::lround(value)));
  NotifyAccessible(*this, TAccessibleEvent::ValueChanged);
  return true;
}

TAccessiblePart TUpDown::AccessiblePartInfo(int part) const {
  const bool vertical = FOrientation == udVertical;
  TAccessiblePart info;
  info.Name = part == 0 ? (vertical ? "Up" : "Right") : (vertical ? "Down" : "Left");
  info.Action = "click";
  info.Enabled = Enabled();
  // Part 0 is the next arrow; any other part is treated as the prev arrow.
  info.Pressed = ArrowPressed(part == 0 ? btNext : btPrev);
  return info;
}

TRect TUpDown::AccessiblePartRect(int part) const {
  return ArrowRect(part == 0 ? btNext : btPrev);
}

bool TUpDown::DoAccessiblePartAction(int part) {
  // Unlike the info queries, this method rejects parts outside 0..1.
  if (!Enabled() || part < 0 || part > 1) return false;
  Step(part == 0 ? btNext : btPrev);
  return true;
}

}  // namespace tk

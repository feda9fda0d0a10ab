#include "GaugePaint.h"
#include "kelo/GaugeMath.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/Color.h"

namespace kelo {

using namespace tk;

namespace {

GaugeRange RangeOf(const TKeloSpinEdit& edit) {
  return ChooseGaugeRange(edit.GaugeMinValue(), edit.GaugeMaxValue(), edit.MinValue(),
                          edit.MaxValue());
}

}  // namespace

const TClassInfo& TKeloAGauge::StaticClass() {
  static const TClassInfo info("TKeloAGauge", &TCustomControl::StaticClass());
  return info;
}

TKeloAGauge::TKeloAGauge(TComponent* owner)
    : TCustomControl(owner), FEdit(As<TKeloSpinEdit>(owner)) {}

void TKeloAGauge::SetBeginColor(TColor color) {
  if (color == FBeginColor) return;
  FBeginColor = color;
  Invalidate();
}

void TKeloAGauge::SetEndColor(TColor color) {
  if (color == FEndColor) return;
  FEndColor = color;
  Invalidate();
}

void TKeloAGauge::Paint() {
  // Kept on purpose: the paint reads Value, which may rewrite an empty or unparsable text (a paint
  // with side effects, as the control's description has it). Pinned by
  // SpinEditValue.ShownGaugeRepairsEmptiedAndUnparsableTextAtOnce. Its OnChange handler may free
  // the spin edit and with it this gauge; the value is read before anything else is touched.
  double value = 0;
  if (FEdit) {
    TComponentTracker alive(this);
    value = FEdit->Value();
    if (alive.Deleted()) return;
  }
  GaugePicture picture;
  picture.Width = Width();
  picture.Height = Height();
  picture.Bounds = ClientRect();
  picture.Field = FEdit ? FEdit->Color() : clWindow;
  if (FEdit) {
    const TRect& b = picture.Bounds;
    picture.HasBar = true;
    picture.Bar =
        ComputeGaugeBar(value, FAroundCenter, RangeOf(*FEdit), b.Left, b.Top, b.Right, b.Bottom);
    picture.BarColor =
        BlendColor(ColorToRGB(FBeginColor), ColorToRGB(FEndColor), picture.Bar.Weight);
  }
  // The picture was composed off screen (drawn on black, exclusive-or'ed onto black, copied in
  // one transfer); drawn straight it has the same pixels for a third of the work.
  if (CanDrawGaugeStraight(picture))
    DrawGaugeStraight(Canvas(), picture);
  else
    DrawGaugeComposed(Canvas(), picture, FBackground, FDrawing);
}

bool TKeloAGauge::ApplyPointer(int x) {
  if (!MouseCapture() || !FEdit) return false;
  const std::optional<double> value =
      PointerToGaugeValue(x, Width(), RangeOf(*FEdit), FIncrementGauge);
  if (!value) return false;
  FEdit->SetValue(*value);
  // Kept on purpose: at the left end (x <= 0) the write of the range's start is the last step; the
  // message is not passed on. Pinned by GaugeDrag.ReleaseLeftOfStripWritesStart.
  return x + 1 > 1;
}

// The four handlers are bound to their message numbers, as the gauge's description has them:
// each cracks the message, runs the typed step below and hands the message to the inherited
// handling when that step says so.
void TKeloAGauge::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // The paint covers every pixel; erasing first would only flicker.
      message.Result = 1;
      return;
    case WM_MOUSEMOVE:
      if (PointerMoved(CrackMouse(message).Pos.X)) TCustomControl::Dispatch(message);
      return;
    case WM_LBUTTONDOWN:
      if (PointerPressed(CrackMouse(message).Pos.X)) TCustomControl::Dispatch(message);
      return;
    case WM_LBUTTONUP:
      if (PointerReleased(CrackMouse(message).Pos.X)) TCustomControl::Dispatch(message);
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

// The value write in ApplyPointer and the focus change run handlers that may free the spin edit
// and this gauge with it; every step checks the tracker before it goes on, and answers false
// (nothing more to do) once the gauge is gone.

bool TKeloAGauge::PointerMoved(int x) {
  TComponentTracker alive(this);
  const bool passOn = ApplyPointer(x);
  return alive.Exists() && passOn;
}

bool TKeloAGauge::PointerPressed(int x) {
  TComponentTracker alive(this);
  SetMouseCapture(true);
  ApplyPointer(x);
  if (alive.Deleted()) return false;
  if (FEdit) {
    FEdit->SetFocus();
    if (alive.Deleted()) return false;
    FEdit->SetSelLength(0);
  }
  return true;
}

bool TKeloAGauge::PointerReleased(int x) {
  TComponentTracker alive(this);
  ApplyPointer(x);
  if (alive.Deleted()) return false;
  SetMouseCapture(false);
  if (FEdit && FEdit->AutoSelect() && !(FEdit->ControlState() & csLButtonDown)) FEdit->SelectAll();
  return true;
}

}  // namespace kelo

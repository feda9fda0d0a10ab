#include "KeloSpinEdit.h"

#include "UnitText.h"
#include "ValueText.h"
#include "tk/Application.h"
#include "tk/ClassInfo.h"
#include "tk/ComponentTracker.h"
#include "tk/Font.h"
#include "tk/Metrics.h"
#include "tk/Window.h"

namespace kelo {

using namespace tk;

TKeloSpinEdit::TKeloSpinEdit(TComponent* owner) : TCustomEdit(owner) {
  // The base edit's constructor has given the control its initial size already; SetBounds
  // placed no child then, since none existed.
  FTrackBarEnabled = true;
  FMaxValue = 100;
  FMinValue = 0;
  FPrecision = 2;
  FGuageHeight = 5;
  FGaugeMinValue = 0;
  FGaugeMaxValue = 0;
  FValueUnit.clear();

  FButtonPanel = new TPanel(this);
  FButtonPanel->SetParent(this);
  FButtonPanel->SetBevelOuter(bvNone);
  FButtonPanel->SetColor(clBtnFace);

  FGauge = new TKeloAGauge(this);
  FGauge->SetParent(this);

  SetCursor(crArrow);
  SetValue(0);
  SetIncrement(1);
}

TKeloSpinEdit::~TKeloSpinEdit() {
  // Each child goes before the object that owns it, so nothing is freed twice; a child that was
  // never created is skipped. Every field is cleared first, so that a layout run while the
  // children go sees none of them.
  auto release = [](auto*& field) {
    auto* child = field;
    field = nullptr;
    delete child;
  };
  release(FGauge);
  release(FButtonPanel);
}

std::string TKeloSpinEdit::FormatValue(double value) const {
  return kelo::FormatValue(value, FPrecision, FValueUnit, DecimalSeparator());
}

std::string TKeloSpinEdit::StripUnit(const std::string& text) const {
  return kelo::StripUnit(text, FValueUnit);
}

double TKeloSpinEdit::ParseValueText(const std::string& text) const {
  const std::optional<double> value = kelo::ParseValueText(text, FValueUnit, DecimalSeparator());
  if (!value) throw EConvertError("'" + text + "' is not a valid floating point value");
  return *value;
}

double TKeloSpinEdit::ClampValue(double value) const {
  return kelo::ClampValue(value, FMinValue, FMaxValue);
}

// Every text write below runs the change handling and OnChange, whose handler may free this
// control: each path checks a tracker after such a call before it touches the control again.

double TKeloSpinEdit::Value() {
  const std::string text = Text();
  if (text.empty()) {
    SetText(FormatValue(0));
    return 0;
  }
  if (const std::optional<double> value =
          kelo::ParseValueText(text, FValueUnit, DecimalSeparator()))
    return *value;
  // Every conversion failure is handled here alike: the text of MinValue replaces it. The bound
  // is copied first, since the write may free this control.
  const double fallback = FMinValue;
  SetText(FormatValue(fallback));
  return fallback;
}

void TKeloSpinEdit::SetValue(double value) {
  TComponentTracker alive(this);
  const double old = Value();
  if (alive.Deleted()) return;
  SetText(FormatValue(ClampValue(value)));
  // The requested value is compared, not the clamped one.
  if (alive.Deleted() || value == old) return;
  if (FGauge) FGauge->Repaint();
  if (alive.Deleted()) return;
  if (!HasState(csLoading) && OnChange()) OnChange()(this);
}

void TKeloSpinEdit::SetMaxValue(double value) {
  if (value == FMaxValue) return;
  FMaxValue = value;
  TComponentTracker alive(this);
  const double current = Value();
  if (alive.Deleted()) return;
  SetValue(current < FMaxValue ? current : FMaxValue);
  if (alive.Exists() && FGauge) FGauge->Repaint();
}

void TKeloSpinEdit::SetMinValue(double value) {
  if (value == FMinValue) return;
  FMinValue = value;
  TComponentTracker alive(this);
  const double current = Value();
  if (alive.Deleted()) return;
  SetValue(current > FMinValue ? current : FMinValue);
  if (alive.Exists() && FGauge) FGauge->Repaint();
}

void TKeloSpinEdit::SetGaugeMinValue(double value) {
  if (value == FGaugeMinValue) return;
  FGaugeMinValue = value;
  if (FGauge) FGauge->Repaint();
}

void TKeloSpinEdit::SetGaugeMaxValue(double value) {
  if (value == FGaugeMaxValue) return;
  FGaugeMaxValue = value;
  if (FGauge) FGauge->Repaint();
}

void TKeloSpinEdit::SetPrecision(int precision) {
  precision = LimitPrecision(precision);
  if (precision == FPrecision) return;
  FPrecision = precision;
  TComponentTracker alive(this);
  const double value = Value();
  if (alive.Exists()) SetValue(value);
}

void TKeloSpinEdit::SetValueUnit(const std::string& unit) {
  // The value is read under the unit the text was written with; the text is rewritten with the
  // new unit before the write, which then finds the value unchanged. Reading under the new unit
  // first would lose the value whenever the old text no longer parses (a cleared unit).
  TComponentTracker alive(this);
  const double value = Value();
  if (alive.Deleted()) return;
  FValueUnit = UnitToUtf8(unit);
  SetText(FormatValue(ClampValue(value)));
  if (alive.Exists()) SetValue(value);
}

double TKeloSpinEdit::IncrementGauge() const {
  return FGauge ? FGauge->IncrementGauge() : 0;
}

void TKeloSpinEdit::SetIncrementGauge(double step) {
  if (FGauge) FGauge->SetIncrementGauge(step);
}

double TKeloSpinEdit::GaugeAroundCenter() const {
  return FGauge ? FGauge->AroundCenter() : 0;
}

void TKeloSpinEdit::SetGaugeAroundCenter(double center) {
  if (!FGauge) return;
  FGauge->SetAroundCenter(center);
  FGauge->Repaint();
}

TColor TKeloSpinEdit::GuageBeginColor() const {
  return FGauge ? FGauge->BeginColor() : clHighlight;
}

void TKeloSpinEdit::SetGuageBeginColor(TColor color) {
  if (FGauge) FGauge->SetBeginColor(color);
}

TColor TKeloSpinEdit::GuageEndColor() const {
  return FGauge ? FGauge->EndColor() : tk::clRed;
}

void TKeloSpinEdit::SetGuageEndColor(TColor color) {
  if (FGauge) FGauge->SetEndColor(color);
}

void TKeloSpinEdit::StepValue(TObject* sender, TUDBtnType button) {
  (void)sender;
  TComponentTracker alive(this);
  SetFocus();
  if (alive.Deleted()) return;
  if (button == btNext) {
    const double current = Value();
    if (alive.Deleted()) return;
    SetValue(current + FIncrement);
    if (alive.Deleted()) return;
    // The threshold is MaxValue - Increment, tested after the step.
    const double stepped = Value();
    if (alive.Deleted()) return;
    if (!(FMaxValue - FIncrement > stepped)) SetValue(FMaxValue);
  } else {
    // Here the test comes before the step.
    const double current = Value();
    if (alive.Deleted()) return;
    if (FMinValue + FIncrement < current) {
      const double again = Value();
      if (alive.Deleted()) return;
      SetValue(again - FIncrement);
    } else {
      SetValue(FMinValue);
    }
  }
  if (alive.Deleted()) return;
  PostMessage(Handle(), CM_RECENTER, 0, 0);
  if (AutoSelect() && !(ControlState() & csLButtonDown)) SelectAll();
  if (FGauge) FGauge->Invalidate();
}

void TKeloSpinEdit::Change() {
  TComponentTracker alive(this);
  if (!FValueUnit.empty()) {
    const std::string number = StripUnit(Text());
    if (!number.empty() && number.back() >= '0' && number.back() <= '9') {
      const int caret = SelStart();
      const double value = Value();
      if (alive.Deleted()) return;
      SetValue(value);
      if (alive.Deleted()) return;
      SetSelStart(caret);
    }
  }
  if (FGauge) FGauge->Repaint();
  if (alive.Deleted()) return;
  // The base edit's change processing is replaced: OnChange fires here, never while loading.
  if (!HasState(csLoading) && OnChange()) OnChange()(this);
}

void TKeloSpinEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (key == VK_UP || key == VK_DOWN) {
    const TUDBtnType button = key == VK_UP ? btNext : btPrev;
    key = 0;
    TComponentTracker alive(this);
    StepValue(this, button);
    if (alive.Deleted()) return;
  }
  TCustomEdit::KeyDown(key, shift);
}

void TKeloSpinEdit::SetGuageHeight(int height) {
  if (height == FGuageHeight) return;
  FGuageHeight = height;
  SetBounds(Left(), Top(), Width(), Height());
}

void TKeloSpinEdit::SetTrackBarEnabled(bool enabled) {
  if (enabled == FTrackBarEnabled) return;
  FTrackBarEnabled = enabled;
  SetBounds(Left(), Top(), Width(), Height());
  UpdateEditRect();
  Invalidate();
}

void TKeloSpinEdit::SetBounds(int left, int top, int width, int height) {
  if (FButtonPanel) {
    FButtonPanel->SetBounds(width - 7, 0, 3, height - FGuageHeight - 4);
  }
  if (FGauge) FGauge->SetBounds(0, height - FGuageHeight - 5, width - 4, FGuageHeight + 2);
  TCustomEdit::SetBounds(left, top, width, height);
}

int TKeloSpinEdit::RequiredHeight() const {
  // A fresh screen context holds the system font; the smaller of its height and the control's
  // font's height gives the leading.
  const int system = TFont::SystemFont().GetTextMetrics().tmHeight;
  const int own = Font().GetTextMetrics().tmHeight;
  const int smaller = system < own ? system : own;
  return own + smaller / 4 + GetSystemMetrics(SM_CYBORDER) * 4 + 2 + FGuageHeight + 1;
}

void TKeloSpinEdit::UpdateEditRect() {
  // Without a window there is no edit to tell; CreateWnd sets the rectangle when one is made.
  if (!HandleAllocated()) return;
  TRect rect{0, 0, ClientWidth(), ClientHeight() + 1};
  SendMessage(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}

void TKeloSpinEdit::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
}

void TKeloSpinEdit::CreateWnd() {
  TCustomEdit::CreateWnd();
  UpdateEditRect();
}

void TKeloSpinEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_SIZE: {
      // The resize below sends another WM_SIZE, which finds the height sufficient.
      const int required = RequiredHeight();
      if (required > Height())
        SetHeight(required);
      else if (FButtonPanel)
        UpdateEditRect();
      TCustomEdit::Dispatch(message);
      return;
    }
    case CM_ENTER:
      if (AutoSelect() && !(ControlState() & csLButtonDown)) SelectAll();
      TCustomEdit::Dispatch(message);
      return;
    case CM_EXIT: {
      TComponentTracker alive(this);
      const double clamped = ClampValue(Value());
      if (alive.Deleted()) return;
      const double again = Value();
      if (alive.Deleted()) return;
      if (again != clamped) {
        const double target = ClampValue(Value());
        if (alive.Deleted()) return;
        SetValue(target);
        if (alive.Deleted()) return;
      }
      TCustomEdit::Dispatch(message);
      return;
    }
    case WM_PASTE:
    case WM_CUT:
      // A refused request is dropped without a word: text and clipboard stay as they were.
      if (ClipboardEditAllowed()) DefaultHandler(message);
      return;
    case CM_RECENTER:
      DefaultHandler(message);
      return;
    default:
      TCustomEdit::Dispatch(message);
  }
}

}  // namespace kelo

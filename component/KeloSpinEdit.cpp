#include "kelo/KeloSpinEdit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "kelo/TrackMath.h"
#include "kelo/UnitText.h"
#include "kelo/ValueText.h"
#include "tk/app/Application.h"
#include "tk/app/Resources.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/graphics/Font.h"
#include "tk/graphics/Metrics.h"
#include "tk/window/Window.h"

// The drop button's glyph bitmaps "DROPDOWN" and "DROPLEFT", generated from resources/ at build
// time. They are part of this object, so a program that uses the control always has them.
#include "KeloGlyphs.inc"

namespace kelo {

using namespace tk;

namespace {

// While the popup is open the drop button presses GroupIndex to stay down.
// Kept on purpose: the group index is the number 333553, which no other button of the panel uses.
// Pinned by Popup.LeftPressOpensAtTheComputedPlaceHorizontal.
constexpr std::int32_t kDropGroupIndex = 333553;
// Part of the popup's panel that lies before its track bar: the bevel and the border width.
// Kept on purpose: the track bar's offset inside the popup is this fixed inset, not queried.
// Pinned by Popup.LeftPressOpensAtTheComputedPlaceHorizontal.
constexpr int kPopupInset = 4;

// A speed button that also reports losing the mouse capture: the drop button closes the popup
// then, since a popup left open with no button held is stuck for the user.
class TDropButton : public TSpeedButton {
 public:
  using TSpeedButton::TSpeedButton;
  std::function<void()> OnCaptureLost;
  // Assistive technology's press: the pointer's press-and-hold is not available to it.
  std::function<void()> OnAccessiblePress;

  bool DoAccessibleAction(int index) override {
    if (index != 0 || !Showing() || !OnAccessiblePress) return false;
    // A disabled spin edit takes no press on its parts, as the pointer's goes nowhere.
    for (const TControl* c = this; c; c = c->Parent())
      if (!c->Enabled()) return false;
    OnAccessiblePress();
    return true;
  }

 protected:
  void CaptureLost() override {
    TSpeedButton::CaptureLost();
    if (OnCaptureLost) OnCaptureLost();
  }
};

// The popup's panel. The track bar fills its client area and paints all of it, so the panel
// leaves it out of its own paints: a moving thumb repaints the track bar alone, not the panel
// under it first.
class TPopupPanel : public TPanel {
 public:
  using TPanel::TPanel;

 protected:
  void CreateParams(TCreateParams& params) override {
    TPanel::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
  }
};

// Layout sums are computed wide and saturated: a form may hold any int for a size or the strip
// height, and every value a real form holds stays far from the ends, where the result is exact.
int Saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

// The children are built in a fixed order, each configured before the next is made; nothing
// lays the control out in between.
TKeloSpinEdit::TKeloSpinEdit(TComponent* owner) : TCustomEdit(owner) {
  // The base edit's constructor has given the control its initial size already; SetBounds
  // placed no child then, since none existed.
  FTrackBarEnabled = true;
  FTrackBarOrientation = trHorizontal;
  FTrackBarWidth = 150;
  FMaxValue = 100;
  FMinValue = 0;
  FPrecision = 2;
  FGuageHeight = 5;
  FGaugeMinValue = 0;
  FGaugeMaxValue = 0;
  FValueUnit.clear();

  // The button panel at the right edge: it holds the up-down arrows and the drop button.
  FButtonPanel = new TPanel(this);
  FButtonPanel->SetParent(this);
  FButtonPanel->SetBevelOuter(bvNone);
  FButtonPanel->SetColor(clBtnFace);

  // The gauge strip along the bottom edge.
  FGauge = new TKeloAGauge(this);
  FGauge->SetParent(this);

  // The up-down arrows. Their position carries no value: it is put back to the middle after
  // every step, so that a click always moves it and is always reported.
  FUpDown = new TUpDown(FButtonPanel);
  FUpDown->SetLeft(1);
  FUpDown->SetTop(1);
  FUpDown->SetWidth(13);
  FUpDown->SetHeight(17);
  FUpDown->SetVisible(true);
  FUpDown->SetParent(FButtonPanel);
  FUpDown->SetOnClick([this](TObject* sender, TUDBtnType button) { StepValue(sender, button); });
  FUpDown->SetWrap(true);
  FUpDown->SetMin(0);
  FUpDown->SetMax(100);
  FUpDown->SetPosition(1);
  FUpDown->SetIncrement(1);

  // The drop button, right of the up-down arrows. Its height comes from the layout, its glyph
  // from ApplyOrientation.
  auto* drop = new TDropButton(FButtonPanel);
  FDropButton = drop;
  // What a screen reader calls the button that opens the slider popup.
  FDropButton->SetAccessibleName("Slider");
  FDropButton->SetParent(FButtonPanel);
  FDropButton->SetTop(1);
  FDropButton->SetLeft(15);
  FDropButton->SetVisible(true);
  FDropButton->SetWidth(13);
  FDropButton->SetNumGlyphs(1);
  FDropButton->Invalidate();
  FDropButton->SetOnMouseDown([this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                     int y) { DropButtonMouseDown(sender, button, shift, x, y); });
  FDropButton->SetOnMouseUp([this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                   int y) { DropButtonMouseUp(sender, button, shift, x, y); });
  FDropButton->SetOnMouseMove([this](TObject* sender, TShiftState shift, int x, int y) {
    DropButtonMouseMove(sender, shift, x, y);
  });
  drop->OnCaptureLost = [this] { DropButtonCaptureLost(); };
  // Without a pointer to hold, the first press opens the popup (as a press at the button's
  // middle) and the second closes it (as the release).
  drop->OnAccessiblePress = [this] {
    const int x = FDropButton->Width() / 2;
    const int y = FDropButton->Height() / 2;
    if (FPopup->Visible())
      DropButtonMouseUp(FDropButton, mbLeft, {}, x, y);
    else
      DropButtonMouseDown(FDropButton, mbLeft, {}, x, y);
  };

  // The popup window, its panel and its track bar.
  FPopup = TPopupForm::CreateNew(this);
  FPopup->SetOnShow([this](TObject* sender) { PopupShow(sender); });
  auto* popupPanel = new TPopupPanel(FPopup);
  popupPanel->SetParent(FPopup);
  popupPanel->SetBorderWidth(4);
  popupPanel->SetAlign(alClient);
  FTrackBar = new TTrackBar(popupPanel);
  FTrackBar->SetParent(popupPanel);
  FTrackBar->SetMax(kTrackScale);
  FTrackBar->SetMin(0);
  FTrackBar->SetFrequency(50);
  FTrackBar->SetTabStop(false);
  // Taken while the track bar still has its default height.
  FPopupThickness = FTrackBar->Height() - 10;
  FTrackBar->SetAlign(alClient);
  FTrackBar->SetThumbLength(15);
  FTrackBar->SetTickMarks(tmTopLeft);
  FPopup->SetFormStyle(fsStayOnTop);
  ApplyOrientation();

  SetCursor(crArrow);
  SetValue(0);
  SetIncrement(1);
}

TKeloSpinEdit::~TKeloSpinEdit() {
  // The track bar first, then the popup whose panel owns it; the arrows and the drop button
  // before the panel that owns them. Every field is cleared before its object goes, so that
  // nothing run while the children go (a layout, a notification) sees a freed child.
  auto release = [](auto*& field) {
    auto* child = field;
    field = nullptr;
    delete child;
  };
  release(FTrackBar);
  release(FPopup);
  release(FDropButton);
  release(FUpDown);
  release(FGauge);
  release(FButtonPanel);
}

const TClassInfo& TPopupForm::StaticClass() {
  static const TClassInfo info(
      "TPopupForm", &TForm::StaticClass(), [](TComponent* owner) { return new TPopupForm(owner); },
      TPropertyList<TPopupForm>().Take());
  return info;
}

TPopupForm::TPopupForm(TComponent* owner) : TForm(owner) {}

void TPopupForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Kept on purpose: the frame styles are cleared with the classic mask and WS_CHILD is set,
  // although the window's parent is the desktop (CreateWnd): a frameless window that the window
  // system treats as top-level. Pinned by
  // Popup.PopupWindowIsAFramelessTopmostToolWindowOnTheDesktop.
  params.Style &= ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME);
  params.Style |= WS_CHILD;
  params.ExStyle |= WS_EX_PALETTEWINDOW;
}

void TPopupForm::CreateWnd() {
  TForm::CreateWnd();
  tk::SetParent(Handle(), GetDesktopWindow());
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
  // Read in place: the text is written below only after the last use of this reference.
  const std::string& text = Text();
  if (text.empty()) {
    SetText(FormatValue(0));
    return 0;
  }
  const char separator = DecimalSeparator();
  if (text != FParsed.Text || FValueUnit != FParsed.Unit || separator != FParsed.Separator) {
    FParsed.Value = kelo::ParseValueText(text, FValueUnit, separator);
    FParsed.Text = text;
    FParsed.Unit = FValueUnit;
    FParsed.Separator = separator;
  }
  if (FParsed.Value) return *FParsed.Value;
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
  // The text change has repainted the gauge already (the screen shows the new value now); what
  // is still invalid is painted at once, and nothing is painted twice.
  if (FGauge) FGauge->Update();
  if (alive.Deleted()) return;
  // The thumb follows every change while the popup is open.
  if (FPopup && FPopup->Visible()) ShowPopup();
  if (alive.Deleted()) return;
  if (!HasState(csLoading) && OnChange()) OnChange()(this);
}

void TKeloSpinEdit::SetMaxValue(double value) {
  if (value == FMaxValue || !std::isfinite(value)) return;
  FMaxValue = value;
  TComponentTracker alive(this);
  const double current = Value();
  if (alive.Deleted()) return;
  SetValue(current < FMaxValue ? current : FMaxValue);
  if (alive.Exists() && FGauge) FGauge->Repaint();
}

void TKeloSpinEdit::SetMinValue(double value) {
  if (value == FMinValue || !std::isfinite(value)) return;
  FMinValue = value;
  TComponentTracker alive(this);
  const double current = Value();
  if (alive.Deleted()) return;
  SetValue(current > FMinValue ? current : FMinValue);
  if (alive.Exists() && FGauge) FGauge->Repaint();
}

void TKeloSpinEdit::SetGaugeMinValue(double value) {
  if (value == FGaugeMinValue || !std::isfinite(value)) return;
  FGaugeMinValue = value;
  if (FGauge) FGauge->Repaint();
}

void TKeloSpinEdit::SetGaugeMaxValue(double value) {
  if (value == FGaugeMaxValue || !std::isfinite(value)) return;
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
  // The arrow keys go where the arrow buttons' clicks go; the edit itself, and OnKeyDown, see 0.
  // Shift and Ctrl do not change the step.
  if (key == VK_UP || key == VK_DOWN) {
    const TUDBtnType button = key == VK_UP ? btNext : btPrev;
    key = 0;
    TComponentTracker alive(this);
    if (FUpDown && FUpDown->OnClick())
      FUpDown->OnClick()(this, button);
    else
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
  if (FDropButton) FDropButton->SetVisible(enabled);
  // The panel narrows or widens by the drop button, whose width counts only while it is shown.
  SetBounds(Left(), Top(), Width(), Height());
  UpdateEditRect();
  if (FDropButton) FDropButton->Refresh();
  Invalidate();
}

void TKeloSpinEdit::SetBounds(int left, int top, int width, int height) {
  if (FButtonPanel) {
    // A child missing here counts as 0 wide and is not sized; after construction all exist.
    const int drop = FDropButton && FDropButton->Visible() ? FDropButton->Width() : 0;
    const int arrows = FUpDown ? FUpDown->Width() : 0;
    FButtonPanel->SetBounds(Saturated(std::int64_t{width} - arrows - drop - 7), 0,
                            arrows + drop + 3, Saturated(std::int64_t{height} - FGuageHeight - 4));
    if (FUpDown) FUpDown->SetHeight(FButtonPanel->Height() - 2);
    if (FDropButton) FDropButton->SetHeight(FButtonPanel->Height() - 2);
  }
  if (FGauge)
    FGauge->SetBounds(0, Saturated(std::int64_t{height} - FGuageHeight - 5),
                      Saturated(std::int64_t{width} - 4),
                      Saturated(std::int64_t{FGuageHeight} + 2));
  TCustomEdit::SetBounds(left, top, width, height);
}

int TKeloSpinEdit::RequiredHeight() const {
  // A fresh screen context holds the system font; the smaller of its height and the control's
  // font's height gives the leading.
  const int system = TFont::SystemFont().GetTextMetrics().tmHeight;
  const int own = Font().GetTextMetrics().tmHeight;
  const int smaller = system < own ? system : own;
  return Saturated(std::int64_t{own} + smaller / 4 + GetSystemMetrics(SM_CYBORDER) * 4 + 2 +
                   FGuageHeight + 1);
}

void TKeloSpinEdit::UpdateEditRect() {
  // Without a window there is no edit to tell; CreateWnd sets the rectangle when one is made.
  if (!HandleAllocated()) return;
  TRect rect{0, 0, ClientWidth(), ClientHeight() + 1};
  SendMessage(Handle(), EM_SETRECTNP, 0, MakeRectLParam(rect));
}

bool TKeloSpinEdit::CanCut() const {
  return ClipboardEditAllowed() && TCustomEdit::CanCut();
}

bool TKeloSpinEdit::CanPaste() const {
  return ClipboardEditAllowed() && TCustomEdit::CanPaste();
}

void TKeloSpinEdit::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
}

void TKeloSpinEdit::CreateWnd() {
  TCustomEdit::CreateWnd();
  UpdateEditRect();
}

// The handlers the control's description binds to message numbers, each a call of typed code.
void TKeloSpinEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_SIZE:
      EnsureRequiredHeight();
      TCustomEdit::Dispatch(message);
      return;
    case CM_ENTER:
      if (AutoSelect() && !(ControlState() & csLButtonDown)) SelectAll();
      TCustomEdit::Dispatch(message);
      return;
    case CM_EXIT:
      if (ClampOnExit()) TCustomEdit::Dispatch(message);
      return;
    case WM_PASTE:
    case WM_CUT:
      // A refused request is dropped without a word: text and clipboard stay as they were.
      if (ClipboardEditAllowed()) DefaultHandler(message);
      return;
    case CM_RECENTER:
      Recenter();
      DefaultHandler(message);
      return;
    default:
      TCustomEdit::Dispatch(message);
  }
}

void TKeloSpinEdit::EnsureRequiredHeight() {
  // The resize below sends another WM_SIZE, which finds the height sufficient.
  const int required = RequiredHeight();
  if (required > Height())
    SetHeight(required);
  else if (FUpDown && FDropButton)
    UpdateEditRect();
}

bool TKeloSpinEdit::ClampOnExit() {
  // Reading Value can rewrite the text and run OnChange, which may free this control: the bounds
  // are read only once it is known to be alive.
  TComponentTracker alive(this);
  const double first = Value();
  if (alive.Deleted()) return false;
  const double clamped = ClampValue(first);
  const double again = Value();
  if (alive.Deleted()) return false;
  if (again != clamped) {
    const double current = Value();
    if (alive.Deleted()) return false;
    SetValue(ClampValue(current));
    if (alive.Deleted()) return false;
  }
  return true;
}

void TKeloSpinEdit::Recenter() {
  // Between steps the arrows stand in the middle of their range, never at an end where the wrap
  // would turn the next click around.
  if (FUpDown) FUpDown->SetPosition(50);
}

// ---- popup track bar --------------------------------------------------------------------

void TKeloSpinEdit::SetTrackBarWidth(int width) {
  FTrackBarWidth = width < 50 ? 50 : width > 300 ? 300 : width;
}

void TKeloSpinEdit::SetTrackBarOrientation(TTrackBarOrientation orientation) {
  if (orientation == FTrackBarOrientation) return;
  FTrackBarOrientation = orientation;
  ApplyOrientation();
}

void TKeloSpinEdit::ApplyOrientation() {
  FTrackBar->SetOrientation(FTrackBarOrientation);
  // A glyph that is not found leaves the button without one.
  if (FTrackBarOrientation == trVertical) {
    FDropButton->SetGlyph(LoadBitmap(HInstance, "DropLeft"));
    FPopup->SetWidth(FPopupThickness);
    FPopup->SetHeight(FTrackBarWidth);
  } else {
    FDropButton->SetGlyph(LoadBitmap(HInstance, "DropDown"));
    FPopup->SetHeight(FPopupThickness);
    FPopup->SetWidth(FTrackBarWidth);
  }
}

void TKeloSpinEdit::ShowPopup() {
  TComponentTracker alive(this);
  const bool vertical = FTrackBarOrientation == trVertical;
  const double value = Value();
  if (alive.Deleted()) return;
  FTrackBar->SetPosition(
      ValueToTrackPosition(value, FMinValue, FMaxValue, vertical, FTrackBar->Max()));
  if (alive.Deleted()) return;
  if (vertical)
    FPopup->SetHeight(FTrackBarWidth);
  else
    FPopup->SetWidth(FTrackBarWidth);
  // The focus stays with the edit, with an empty selection while the value is swept. An empty
  // selection is left as it is: emptying it again would only repaint the edit.
  if (CanFocus()) SetFocus();
  if (alive.Deleted()) return;
  if (SelLength() != 0) SetSelLength(0);
  // Showing a hidden popup runs PopupShow; a visible one is not moved again.
  FPopup->Show();
}

TRect TKeloSpinEdit::TrackBarRect(std::uint32_t message) {
  TRect rect{};
  SendMessage(FTrackBar->Handle(), message, 0, MakeRectLParam(rect));
  return rect;
}

void TKeloSpinEdit::PopupShow(TObject* sender) {
  (void)sender;
  // Moves the popup along its track so that the thumb lies under the pointer. The track bar's
  // offset inside the popup is taken as the fixed inset instead of being queried.
  const TRect thumb = TrackBarRect(TBM_GETTHUMBRECT);
  if (FTrackBarOrientation == trVertical)
    FPopup->SetTop(FDropOrigin.Y - thumb.Top - (thumb.Bottom - thumb.Top) / 2 - kPopupInset);
  else
    FPopup->SetLeft(FDropOrigin.X - thumb.Left - (thumb.Right - thumb.Left) / 2 - kPopupInset);
  FDropButton->SetGroupIndex(kDropGroupIndex);
  FDropButton->SetDown(true);
}

void TKeloSpinEdit::DropButtonMouseDown(TObject* sender, TMouseButton button, TShiftState shift,
                                        int x, int y) {
  (void)sender;
  (void)shift;
  if (button != mbLeft) return;
  FDropOrigin = FDropButton->ClientToScreen({x, y});
  // The popup starts below the button: at its bottom-left corner, or bottom-right when vertical.
  const TPoint corner = FTrackBarOrientation == trVertical
                            ? TPoint{FDropButton->Left() + FDropButton->Width(), FDropButton->Top()}
                            : TPoint{FDropButton->Left(), FDropButton->Top()};
  const TPoint screen = FButtonPanel->ClientToScreen(corner);
  FPopup->SetLeft(screen.X);
  FPopup->SetTop(screen.Y + FDropButton->Height());
  ShowPopup();
}

void TKeloSpinEdit::DropButtonMouseMove(TObject* sender, TShiftState shift, int x, int y) {
  (void)sender;
  (void)shift;
  if (!FPopup->Visible()) return;
  const TPoint pointer = FDropButton->ClientToScreen({x, y});
  // Both rectangles are queried afresh on every move.
  const TRect channel = TrackBarRect(TBM_GETCHANNELRECT);
  const TRect thumb = TrackBarRect(TBM_GETTHUMBRECT);
  const auto popupToScreen = [this](TrackPoint p) {
    const TPoint s = FPopup->ClientToScreen({p.X, p.Y});
    return TrackPoint{s.X, s.Y};
  };
  const double value = PointerToValue(
      {pointer.X, pointer.Y}, {channel.Left, channel.Top, channel.Right, channel.Bottom},
      {thumb.Left, thumb.Top, thumb.Right, thumb.Bottom}, popupToScreen,
      FTrackBarOrientation == trVertical, FMinValue, FMaxValue, IncrementGauge());
  SetValue(value);
}

void TKeloSpinEdit::DropButtonMouseUp(TObject* sender, TMouseButton button, TShiftState shift,
                                      int x, int y) {
  (void)sender;
  (void)shift;
  (void)x;
  (void)y;
  if (button != mbLeft) return;
  CloseDropDown();
  if (AutoSelect() && !(ControlState() & csLButtonDown)) SelectAll();
}

void TKeloSpinEdit::DropButtonCaptureLost() {
  // Another control took the capture while the button was held (or the button was hidden or
  // disabled): no release will reach the button, so it closes here. On an ordinary release the
  // capture is handed back just before the release arrives, which then finds the popup closed
  // already and only selects the text.
  if (FPopup->Visible()) CloseDropDown();
}

void TKeloSpinEdit::CloseDropDown() {
  FPopup->Hide();
  FDropButton->SetDown(false);
  FDropButton->SetGroupIndex(0);
  // Toggling Enabled ends any pressed look the button kept from the press.
  FDropButton->SetEnabled(false);
  FDropButton->SetEnabled(true);
}

}  // namespace kelo

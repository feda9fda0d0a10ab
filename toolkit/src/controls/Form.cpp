#include "tk/Form.h"

#include "tk/ClassInfo.h"
#include "tk/FontProperties.h"
#include "tk/Window.h"

namespace tk {

namespace {
// Where forms that let the system choose their position appear.
constexpr TPoint kDefaultPosition{80, 60};
}  // namespace

const TClassInfo& TForm::StaticClass() {
  static const TClassInfo info(
      "TForm", &TCustomControl::StaticClass(), [](TComponent* owner) { return new TForm(owner); },
      TPropertyList<TForm>()
          .String("Caption", &TForm::Caption, &TForm::SetCaption)
          // No declared default: a form always stores its colour.
          .Color<TColor>("Color", &TForm::Color, &TForm::SetColor)
          .Object<TFont>("Font", static_cast<TFont& (TForm::*)()>(&TForm::Font), FontProperties)
          .StoredIf([](const TObject& o) { return !static_cast<const TForm&>(o).ParentFont(); })
          .Enum("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle,
                {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}, fsNormal)
          .Boolean("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
          .Enum("Position", &TForm::Position, &TForm::SetPosition,
                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                 "poScreenCenter"},
                poDesigned)
          .Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
          .Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
          // A form keeps its own font and is created hidden: both are its defaults, not stored.
          .Boolean("ParentFont", static_cast<bool (TForm::*)() const>(&TForm::ParentFont),
                   static_cast<void (TForm::*)(bool)>(&TForm::SetParentFont), false)
          .Boolean("Visible", static_cast<bool (TForm::*)() const>(&TForm::Visible),
                   static_cast<void (TForm::*)(bool)>(&TForm::SetVisible), false)
          .Take());
  return info;
}

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
  // A form is created hidden; Show makes it visible.
  InitVisible(false);
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetBounds(0, 0, 320, 240);
  SetColor(clBtnFace);
  SetParentFont(false);
}

TForm::~TForm() = default;

void TForm::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (!Parent()) {
    params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    params.WndParent = 0;
  }
  if (FFormStyle == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == FFormStyle) return;
  FFormStyle = style;
  if (HandleAllocated()) {
    // Stay-on-top is a creation style.
    const bool visible = Visible();
    DestroyHandle();
    if (visible) HandleNeeded();
  }
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    if (!HandleAllocated() && !Parent() &&
        (FPosition == poDefault || FPosition == poDefaultPosOnly)) {
      SetBounds(kDefaultPosition.X, kDefaultPosition.Y, Width(), Height());
    } else if (!HandleAllocated() && !Parent() && FPosition == poScreenCenter &&
               GetScreenSize() != TSize{}) {
      const TSize screen = GetScreenSize();
      SetBounds((screen.cx - Width()) / 2, (screen.cy - Height()) / 2, Width(), Height());
    }
    HandleNeeded();
    DoShow();
    // The focus moves before the window appears, so that its first frame already shows the
    // focused control (a selected text, a caret) instead of changing right after it.
    InitVisible(true);
    const bool noActivate = (WindowExStyle() & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0;
    if (!noActivate && !Parent()) {
      BringWindowToTop(Handle());
      TWinControl* focus = FindControl(GetFocus());
      if (FActiveControl && ContainsControl(FActiveControl) && FActiveControl->CanFocus())
        FActiveControl->SetFocus();
      else if (!focus || !ContainsControl(focus))
        SelectNext(nullptr, true);
    }
    if (Visible()) {
      VisibleChanged();
      Invalidate();
    }
  } else {
    DoHide();
    TCustomControl::SetVisible(false);
  }
}

void TForm::SetActiveControl(TWinControl* control) {
  FActiveControl = control;
  if (control && Visible() && control->CanFocus()) control->SetFocus();
}

void TForm::Close() {
  TCloseAction action = caHide;
  if (FOnClose) FOnClose(this, action);
  if (action == caNone) return;
  // The application's loop ends when its main form is hidden.
  Hide();
}

void TForm::DoShow() {
  if (FOnShow) FOnShow(this);
}

void TForm::DoHide() {
  if (FOnHide) FOnHide(this);
}

void TForm::Dispatch(TMessage& message) {
  if (message.Msg == WM_CLOSE) {
    Close();
    return;
  }
  TCustomControl::Dispatch(message);
}

void TForm::FocusedControlChanged(TWinControl* control) {
  if (control && ContainsControl(control)) FActiveControl = control;
}

void TForm::ControlRemoved(const TControl* control) {
  // The active control, or a parent of it, is leaving: the form must not keep a pointer that may
  // soon dangle.
  for (const TControl* c = FActiveControl; c != nullptr; c = c->Parent())
    if (c == control) {
      FActiveControl = nullptr;
      return;
    }
}

void TForm::AccessibleStates(TAccessibleStates& states) const {
  TCustomControl::AccessibleStates(states);
  states.Focusable = false;
  TWinControl* focus = FindControl(GetFocus());
  states.Active = focus && focus->TopLevelParent() == this;
}

}  // namespace tk

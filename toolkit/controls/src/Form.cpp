#include "tk/controls/Form.h"

#include <memory>
#include <utility>
#include <vector>
#include "tk/controls/MainMenu.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/core/Exceptions.h"
#include "tk/window/FontProperties.h"
#include "tk/window/Window.h"

namespace tk {

namespace {
// Where forms that let the system choose their position appear.
constexpr TPoint kDefaultPosition{80, 60};
// mrCancel, what closing a modal form answers.
constexpr std::int32_t kModalCancel = 2;

// The top-level windows a modal form disables while it runs: enabled again by Restore, or when
// the modal loop is left by an exception; a window freed meanwhile is left alone.
class TDisabledWindows {
 public:
  explicit TDisabledWindows(const TWinControl* modal) {
    for (TWinControl* window : TopLevelWindows()) {
      if (window == modal || !window->Enabled() || !window->Visible()) continue;
      window->SetEnabled(false);
      FWindows.emplace_back(window, std::make_unique<TComponentTracker>(window));
    }
  }
  ~TDisabledWindows() { Restore(); }
  TDisabledWindows(const TDisabledWindows&) = delete;
  TDisabledWindows& operator=(const TDisabledWindows&) = delete;
  void Restore() const {
    for (auto& [window, tracker] : FWindows)
      if (!tracker->Deleted()) window->SetEnabled(true);
  }

 private:
  std::vector<std::pair<TWinControl*, std::unique_ptr<TComponentTracker>>> FWindows;
};
}  // namespace

const TClassInfo& TForm::StaticClass() {
  static const TClassInfo info(
      "TForm", &TCustomControl::StaticClass(), [](TComponent* owner) { return new TForm(owner); },
      TPropertyList<TForm>()
          .String("Caption", &TForm::Caption, &TForm::SetCaption)
          // Stored after Width and Height by a form with a menu: the stored Height holds the bar,
          // and the menu, set once the whole form is read, grows the window from ClientHeight.
          .Integer("ClientHeight", static_cast<int (TForm::*)() const>(&TForm::ClientHeight),
                   static_cast<void (TForm::*)(int)>(&TForm::SetClientHeight))
          .StoredIf([](const TObject& o) { return static_cast<const TForm&>(o).Menu() != nullptr; })
          .Integer("ClientWidth", static_cast<int (TForm::*)() const>(&TForm::ClientWidth),
                   static_cast<void (TForm::*)(int)>(&TForm::SetClientWidth))
          .StoredIf([](const TObject& o) { return static_cast<const TForm&>(o).Menu() != nullptr; })
          // No declared default: a form always stores its colour.
          .Color<TColor>("Color", &TForm::Color, &TForm::SetColor)
          .Object<TFont>("Font", static_cast<TFont& (TForm::*)()>(&TForm::Font), FontProperties)
          .StoredIf([](const TObject& o) { return !static_cast<const TForm&>(o).ParentFont(); })
          .Enum("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle,
                {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}, fsNormal)
          .Reference("Menu", &TForm::Menu, &TForm::SetMenu)
          .Boolean("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
          .Enum("Position", &TForm::Position, &TForm::SetPosition,
                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                 "poScreenCenter"},
                poDesigned)
          .Enum("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle,
                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                bsSizeable)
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

TForm::~TForm() {
  // The bar has no owner: it goes with its form.
  SetMenu(nullptr);
}

void TForm::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (!Parent()) {
    params.WndParent = 0;
    switch (FBorderStyle) {
      case bsNone:
        params.Style = WS_POPUP | WS_CLIPCHILDREN;
        break;
      case bsSingle:
      case bsToolWindow:
        params.Style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        break;
      case bsDialog:
        params.Style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
      case bsSizeable:
      case bsSizeToolWin:
        params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        break;
    }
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

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  if (HandleAllocated()) {
    const bool visible = Visible();
    DestroyHandle();
    if (visible) HandleNeeded();
  }
}

bool TForm::PlacedBySystem() const {
  // A form being designed shows where its Left and Top say, so that moving it means something.
  return !Parent() && !HasState(csDesigning) &&
         (FPosition == poDefault || FPosition == poDefaultPosOnly);
}

bool TForm::Active() const {
  return HandleAllocated() && GetActiveWindow() == const_cast<TForm*>(this)->Handle();
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    // A designed form is shown at its stored bounds: placing it would change what is saved.
    const bool place = !HandleAllocated() && !Parent() && !HasState(csDesigning);
    if (place && (FPosition == poDefault || FPosition == poDefaultPosOnly)) {
      SetBounds(kDefaultPosition.X, kDefaultPosition.Y, Width(), Height());
    } else if (place && FPosition == poScreenCenter && GetScreenSize() != TSize{}) {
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
      if (TWinControl* active = ActiveControl(); active && active->CanFocus())
        active->SetFocus();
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

TWinControl* TForm::ActiveControl() const {
  // The form itself holding the focus has no active control.
  TWinControl* focus = WindowFocus();
  return focus == this ? nullptr : focus;
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control && !ContainsControl(control))
    throw EWindowError("Cannot focus a disabled or invisible window");
  // On a showing form the control takes the focus now; SetFocus raises the same error for one
  // that cannot take it.
  if (control && Visible()) {
    control->SetFocus();
    return;
  }
  SetWindowFocus(control);
}

void TForm::Close() {
  TCloseAction action = caHide;
  if (FOnClose) FOnClose(this, action);
  if (action == caNone) return;
  if (FModal) {
    if (FModalResult == 0) FModalResult = kModalCancel;
    return;
  }
  // The application's loop ends when its main form is hidden.
  Hide();
}

std::int32_t TForm::ShowModal() {
  if (Visible() || !Enabled() || Parent()) throw EWindowError("Cannot make a visible window modal");
  TWinControl* focus = FindControl(GetFocus());
  // Tracked: a handler in the loop may free any of them, this form too.
  const TComponentTracker focusAlive(focus);
  const TDisabledWindows others(this);
  TComponentTracker alive(this);
  FModalResult = 0;
  FModal = true;
  try {
    Show();
    while (!alive.Deleted() && FModalResult == 0 && Visible()) HandleMessage();
  } catch (...) {
    if (!alive.Deleted()) FModal = false;
    throw;
  }
  if (alive.Deleted()) return kModalCancel;
  FModal = false;
  if (FModalResult == 0) FModalResult = kModalCancel;
  Hide();
  others.Restore();
  if (!focusAlive.Deleted() && focus->CanFocus()) focus->SetFocus();
  return FModalResult;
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

void TForm::ActivationChanged(bool active) {
  if (!active) {
    if (FOnDeactivate) FOnDeactivate(this);
    return;
  }
  TComponentTracker alive(this);
  if (FOnActivate) FOnActivate(this);
  if (alive.Deleted() || !Visible()) return;
  // The form gives the keyboard back to the control that had it when it was left.
  TWinControl* focus = FindControl(GetFocus());
  if (TWinControl* control = ActiveControl();
      control && control->CanFocus() && (!focus || !ContainsControl(focus)))
    control->SetFocus();
}

void TForm::AccessibleStates(TAccessibleStates& states) const {
  TCustomControl::AccessibleStates(states);
  states.Focusable = false;
  TWinControl* focus = FindControl(GetFocus());
  states.Active = focus && focus->TopLevelParent() == this;
}

}  // namespace tk

/*
 * A push button that clicks on a mouse release over it, on the release of Space, and on Enter
 * while focused. As a form's Default it also clicks on Enter while no button has the focus, and as
 * Cancel on Escape. A Default button draws a dark outer frame while it is the active one, so
 * entering or leaving any button repaints every Default button in the window. A click with a
 * ModalResult other than mrNone passes it to the top-level form.
 */
#include "tk/controls/Button.h"

#include "CaptionText.h"
#include "Frame3D.h"
#include "tk/controls/Form.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

// Whether the focused control of the top-level window is a button: it is then the one Enter
// clicks, and the Default button gives up its dark frame meanwhile.
bool ButtonFocused() {
  // Resolves the window that has the focus to its control; a control that is not a TButton, or no
  // control at all, counts as no button focused.
  return dynamic_cast<TButton*>(FindControl(GetFocus())) != nullptr;
}

// Repaints the Default buttons under `parent`: their dark frame follows the focus.
void InvalidateDefaults(TWinControl* parent) {
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* button = dynamic_cast<TButton*>(c); button && button->Default()) c->Invalidate();
    // Recurses into windowed children so that Default buttons nested in panels are reached too.
    if (TWinControl* w = c->AsWinControl()) InvalidateDefaults(w);
  }
}

}  // namespace

const TClassInfo& TButton::StaticClass() {
  using T = TButton;
  static const TClassInfo info(
      "TButton", &TCustomControl::StaticClass(),
      [](TComponent* owner) { return new TButton(owner); },
      TPropertyList<T>()
          .Color("Color", static_cast<TColor (T::*)() const>(&T::Color),
                 static_cast<void (T::*)(TColor)>(&T::SetColor), clBtnFace)
          .Boolean("Cancel", &T::Cancel, &T::SetCancel, false)
          .String("Caption", &T::Caption, &T::SetCaption)
          .Boolean("Default", &T::Default, &T::SetDefault, false)
          .Integer("ModalResult", &T::ModalResult, &T::SetModalResult, mrNone)
          .Boolean("TabStop", &T::TabStop, &T::SetTabStop, true)
          .Take());
  return info;
}

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  // 75x25 is the default size; csCaptureMouse keeps mouse messages coming until the release.
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csSetCaption | csOpaque);
  SetBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
  SetTabStop(true);
  // Each change of the pressed or hot state that the behaviour reports repaints the button.
  FBehavior.OnChange = [this] { Invalidate(); };
}

void TButton::SetDefault(bool value) {
  if (value == FDefault) return;
  FDefault = value;
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::StateChanged);
}

bool TButton::Active() const {
  // Example: with OK as the Default and Cancel focused, Cancel is active and OK loses its dark
  // frame. With an edit focused instead, OK is active.
  return Focused() || (FDefault && !ButtonFocused());
}

void TButton::PerformClick() {
  if (Enabled() && Visible()) Click();
}

bool TButton::WantsKey(std::uint16_t key, TShiftState) const {
  // The focused button answers Enter itself; Escape stays with the form's Cancel button.
  return key == VK_RETURN;
}

bool TButton::DialogKey(std::uint16_t key, TShiftState shift) {
  // Alt+letter matches the caption's accelerator. Enter reaches here for the Default button only
  // when no button is focused, since a focused button takes Enter in KeyDown. Escape clicks a
  // Cancel button.
  const bool hit = shift.Contains(ssAlt) ? IsAccelerator(key, Caption())
                   : key == VK_RETURN    ? FDefault && !ButtonFocused()
                   : key == VK_ESCAPE    ? FCancel
                                         : false;
  if (!hit) return false;
  PerformClick();
  return true;
}

void TButton::Dispatch(TMessage& message) {
  // The behaviour only tracks the pressed look; capture, clicks and the mouse events come from
  // the control's own handling.
  FBehavior.Handle(message, *this);
  TCustomControl::Dispatch(message);
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && !Focused() && CanFocus()) SetFocus();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // Auto-repeat of a held Space finds FSpaceDown already set and does nothing; the click waits for
  // KeyUp.
  if (key == VK_SPACE && !FSpaceDown) {
    FSpaceDown = true;
    Invalidate();
  } else if (key == VK_RETURN) {
    // Enter is zeroed before the click, so it is not handled again after this.
    key = 0;
    PerformClick();
  }
}

void TButton::KeyUp(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  if (key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    Invalidate();
    PerformClick();
  }
}

void TButton::DoEnter() {
  // A button gaining focus takes the dark frame from the Default button, so every Default button
  // in the window repaints.
  InvalidateDefaults(TopLevelParent());
  TCustomControl::DoEnter();
}

void TButton::DoExit() {
  // Leaving with Space still held must not click later: KeyUp only clicks while FSpaceDown is set.
  FSpaceDown = false;
  Invalidate();
  InvalidateDefaults(TopLevelParent());
  TCustomControl::DoExit();
}

void TButton::EnabledChanged() {
  if (!Enabled()) {
    // A button disabled while held by the mouse or by Space drops the press, so it neither stays
    // drawn pressed nor clicks on the release.
    FBehavior.Cancel();
    FSpaceDown = false;
  }
  TCustomControl::EnabledChanged();
}

void TButton::Click() {
  // The handler may free the button: read what is needed first.
  const TModalResult result = FModalResult;
  TWinControl* top = TopLevelParent();
  TCustomControl::Click();
  // mrNone leaves any form open; other results go only to a top-level TForm.
  if (result == mrNone) return;
  if (auto* form = dynamic_cast<TForm*>(top)) form->SetModalResult(result);
}

void TButton::Paint() {
  TCanvas& canvas = Canvas();
  TCanvasStateSaver saver(canvas);
  TRect r = ClientRect();
  // The active button's dark ring comes first, so the bevel inside it and the fill are one pixel
  // smaller on each side.
  if (Active()) Frame3D(canvas, r, cl3DDkShadow, cl3DDkShadow, 1);
  const bool pressed = Pressed();
  if (pressed) {
    Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
  } else {
    Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
  }
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  const TRect client = ClientRect();
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(clBtnText);
  const TSize text = CaptionExtent(canvas, Caption());
  const int shift = pressed ? 1 : 0;
  // The caption is centred in the whole client area, not in the area inside the bevel, and moves
  // one pixel down and right while pressed.
  DrawCaption(canvas, (client.Width() - text.cx) / 2 + shift,
              (client.Height() - text.cy) / 2 + shift, Caption(), Enabled());
  // The focus rectangle sits 4 pixels inside the client edges.
  if (Focused()) DrawFocusRect(canvas, {4, 4, client.Right - 4, client.Bottom - 4});
}

}  // namespace tk

/*
 * Provides a radio button that is exclusive among the radio buttons sharing its parent. Checking
 * one unchecks its siblings, makes it the group's only tab stop, and then runs the button-control
 * click, unless a form is loading. Arrow keys move both the focus and the check to the next
 * focusable button in the group, wrapping at either end. FClicking keeps the click from
 * re-entering SetChecked.
 */
#include "tk/controls/RadioButton.h"

#include <vector>

#include "CheckGlyphs.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

// The radio buttons of `parent`, in the order of its children.
std::vector<TRadioButton*> Group(TWinControl* parent) {
  std::vector<TRadioButton*> group;
  if (!parent) return group;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* radio = dynamic_cast<TRadioButton*>(parent->Controls(i))) group.push_back(radio);
  return group;
}

}  // namespace

const TClassInfo& TRadioButton::StaticClass() {
  using T = TRadioButton;
  static const TClassInfo info(
      "TRadioButton", &TButtonControl::StaticClass(),
      [](TComponent* owner) { return new TRadioButton(owner); },
      TPropertyList<T>()
          .String("Caption", &T::Caption, &T::SetCaption)
          .Boolean("Checked", &T::Checked, &T::SetChecked, false)
          // Follows Checked: the checked button is the group's tab stop.
          .Boolean("TabStop", &T::TabStop, &T::SetTabStop, false)
          .Take());
  return info;
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
  // A button becomes a tab stop only once it is checked.
  SetTabStop(false);
}

void TRadioButton::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  SetTabStop(value);
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::StateChanged);
  if (!value) return;
  // A sibling's SetChecked(false) returns before this loop, so the unchecking does not cascade.
  for (TRadioButton* other : Group(Parent()))
    if (other != this) other->SetChecked(false);
  if (ComponentState() & csLoading) return;
  // While the base click runs, FClicking turns Click into a no-op so that it cannot re-enter
  // SetChecked. The flag is left alone if the click handler freed this button.
  FClicking = true;
  TComponentTracker alive(this);
  TButtonControl::Click();
  if (!alive.Deleted()) FClicking = false;
}

void TRadioButton::Click() {
  if (!FClicking) SetChecked(true);
}

void TRadioButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TButtonControl::KeyDown(key, shift);
  const bool back = key == VK_UP || key == VK_LEFT;
  const bool forward = key == VK_DOWN || key == VK_RIGHT;
  if (!back && !forward) return;
  // The key is consumed even when no other button can take the focus.
  key = 0;
  const std::vector<TRadioButton*> group = Group(Parent());
  const int n = static_cast<int>(group.size());
  int at = 0;
  while (at < n && group[static_cast<size_t>(at)] != this) ++at;
  // The next one that can take the focus, skipping hidden and disabled ones.
  for (int step = 1; step < n; ++step) {
    // Steps around the group with wrap-around. For example, with 4 buttons and this one first, a
    // backward first step gives (0+3)%4=3, the last button.
    TRadioButton* next = group[static_cast<size_t>((at + (forward ? step : n - step)) % n)];
    if (!next->CanFocus()) continue;
    next->SetFocus();
    next->SetChecked(true);
    return;
  }
}

void TRadioButton::DrawGlyph(TCanvas& canvas, const TRect& r) {
  DrawRadioCircle(canvas, {r.Left, r.Top}, FChecked, Enabled(), Pressed());
}

}  // namespace tk

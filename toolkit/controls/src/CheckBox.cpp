/*
 * Registers TCheckBox's streamed properties and implements its state cycle and glyph. Click steps
 * the state; SetState redraws, notifies accessibility and, outside loading, raises the inherited
 * click event. FClicking marks that event so a Click re-entered from it does nothing.
 */
#include "tk/controls/CheckBox.h"

#include "CheckGlyphs.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/window/Window.h"

namespace tk {

const TClassInfo& TCheckBox::StaticClass() {
  using T = TCheckBox;
  static const TClassInfo info(
      "TCheckBox", &TButtonControl::StaticClass(),
      [](TComponent* owner) { return new TCheckBox(owner); },
      TPropertyList<T>()
          .Boolean("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed, false)
          .String("Caption", &T::Caption, &T::SetCaption)
          .Boolean("Checked", &T::Checked, &T::SetChecked, false)
          .Enum("State", &T::State, &T::SetState, {"cbUnchecked", "cbChecked", "cbGrayed"},
                cbUnchecked)
          .Boolean("TabStop", &T::TabStop, &T::SetTabStop, true)
          .Take());
  return info;
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetState(TCheckBoxState value) {
  // Setting the current state again fires nothing.
  if (value == FState) return;
  FState = value;
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::StateChanged);
  if (ComponentState() & csLoading) return;
  // Blocks a Click called from the click handler from stepping again; cleared only if the handler
  // didn't delete the box.
  FClicking = true;
  TComponentTracker alive(this);
  TButtonControl::Click();
  if (!alive.Deleted()) FClicking = false;
}

void TCheckBox::Click() {
  if (FClicking) return;
  // Unchecked goes to grayed when AllowGrayed, else checked; checked and grayed both move on, so
  // without AllowGrayed it toggles.
  switch (FState) {
    case cbUnchecked:
      SetState(FAllowGrayed ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbChecked);
      break;
  }
}

void TCheckBox::DrawGlyph(TCanvas& canvas, const TRect& r) {
  const TCheckMark mark = FState == cbChecked  ? TCheckMark::Checked
                          : FState == cbGrayed ? TCheckMark::Grayed
                                               : TCheckMark::None;
  // The box is drawn from the rect's top-left at its fixed 13 x 13 size.
  DrawCheckBox(canvas, {r.Left, r.Top}, mark, Enabled(), Pressed());
}

}  // namespace tk

/*
 * Creates and shows the spin sample form: a titled window holding one spin edit, which starts at
 * 50.
 */
#include "SpinSampleForm.h"

using namespace tk;

TSpinSampleForm::TSpinSampleForm(TComponent* owner) : TForm(owner) {
  SetCaption("spin-sample");
  SetBounds(0, 0, 320, 120);
  SetPosition(poDefaultPosOnly);

  SpinEdit = new kelo::TKeloSpinEdit(this);
  SpinEdit->SetName("SpinEdit");
  SpinEdit->SetParent(this);
  SpinEdit->SetBounds(16, 16, 217, 28);
  SpinEdit->SetValue(50);
}

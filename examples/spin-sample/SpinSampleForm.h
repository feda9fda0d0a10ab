#pragma once
// The spin sample's form: one spin edit with its popup track bar, for trying the control by hand
// and for the end-to-end tests on a real display.

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Form.h"

class TSpinSampleForm : public tk::TForm {
 public:
  explicit TSpinSampleForm(tk::TComponent* owner);

  kelo::TKeloSpinEdit* SpinEdit = nullptr;
};

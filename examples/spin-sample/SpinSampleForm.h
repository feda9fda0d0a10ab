#pragma once
// The spin sample's form: one spin edit with its popup track bar, for trying the control by hand
// and for the end-to-end tests on a real display.

#include <string>

#include "KeloSpinEdit.h"
#include "tk/Form.h"

// With SPIN_SAMPLE_TRACE=file the form appends to that file one line per event a test follows
// from outside:
//   button X Y WIDTH HEIGHT   the drop button's screen rectangle, once the form is shown
//   value TEXT                the spin edit's text, at every OnChange
//   thumb POSITION            the popup track bar's position, at every change of it
//   popup shown|hidden        the popup window appearing and going
class TSpinSampleForm : public tk::TForm {
 public:
  explicit TSpinSampleForm(tk::TComponent* owner);

  kelo::TKeloSpinEdit* SpinEdit = nullptr;

 protected:
  void DoShow() override;

 private:
  void Trace(const std::string& line) const;

  std::string FTracePath;
};

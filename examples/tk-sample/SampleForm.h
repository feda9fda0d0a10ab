#pragma once
// The sample form: an edit, a panel, and a panel that opens a borderless popup while the left
// button is held on it (the shape of a drop-down that follows the pointer).

#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"

// A window that sits on the desktop above everything, takes no focus and has no frame.
class TSamplePopup : public tk::TForm {
 public:
  using tk::TForm::TForm;

 protected:
  void CreateParams(tk::TCreateParams& params) override;
  void CreateWnd() override;
};

class TSampleForm : public tk::TForm {
 public:
  explicit TSampleForm(tk::TComponent* owner);

  tk::TCustomEdit* Edit = nullptr;
  tk::TPanel* Info = nullptr;
  tk::TPanel* DropButton = nullptr;
  TSamplePopup* Popup = nullptr;

 private:
  void DropDown(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x, int y);
  void DropUp(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x, int y);
};

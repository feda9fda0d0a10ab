#pragma once
// The converter's one form, laid out by its stored description (the resource
// "TCONVERTERFORM"); the code here only joins its controls together.

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Button.h"
#include "tk/controls/CheckBox.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/Form.h"
#include "tk/controls/MainMenu.h"
#include "tk/core/ClassInfo.h"

class TConverterForm : public tk::TForm {
 public:
  explicit TConverterForm(tk::TComponent* owner);
  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }
  void Loaded() override;

  // Published fields, bound by name when the description is read.
  kelo::TKeloSpinEdit* ValueEdit = nullptr;
  kelo::TKeloSpinEdit* ResultEdit = nullptr;
  tk::TComboBox* FromUnit = nullptr;
  tk::TComboBox* ToUnit = nullptr;
  tk::TCheckBox* WholeNumbers = nullptr;
  tk::TButton* SwapButton = nullptr;
  tk::TButton* CloseButton = nullptr;
  tk::TMenuItem* SwapItem = nullptr;
  tk::TMenuItem* ExitItem = nullptr;
  tk::TMenuItem* AboutItem = nullptr;

 private:
  void Convert();
  void Swap();
};

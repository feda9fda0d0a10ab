#pragma once
// Unit1: the demo's one form. Everything it shows comes from its stored description (the
// resource "TFORM1"): three spin edits, bound to the published fields by their component names.
// The form has no behaviour of its own.

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Form.h"
#include "tk/core/ClassInfo.h"

class TForm1 : public tk::TForm {
 public:
  explicit TForm1(tk::TComponent* owner) : tk::TForm(owner) {}
  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  // Published fields; the form owns the edits (through its component list), not these pointers.
  kelo::TKeloSpinEdit* KeloSpinEdit1 = nullptr;
  kelo::TKeloSpinEdit* KeloSpinEdit2 = nullptr;
  kelo::TKeloSpinEdit* KeloSpinEdit3 = nullptr;
};

// The one form; the application owns and frees it.
extern TForm1* Form1;

// Makes the classes that the demo's description names known to the form reader.
void RegisterDemoClasses(tk::TClassRegistry& classes);

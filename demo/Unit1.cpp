/*
 * Describes TForm1 to the toolkit (its name, parent class and how to create one) and binds its
 * three spin edit pointers by component name; RegisterDemoClasses registers the spin edit class.
 */
#include "Unit1.h"

TForm1* Form1 = nullptr;

const tk::TClassInfo& TForm1::StaticClass() {
  // Built once, on the first call; the empty braces give the form no published properties of its
  // own.
  static const tk::TClassInfo info(
      "TForm1", &tk::TForm::StaticClass(), [](tk::TComponent* owner) { return new TForm1(owner); },
      {},
      tk::TFieldList<TForm1>()
          .Field("KeloSpinEdit1", &TForm1::KeloSpinEdit1)
          .Field("KeloSpinEdit2", &TForm1::KeloSpinEdit2)
          .Field("KeloSpinEdit3", &TForm1::KeloSpinEdit3)
          .Take());
  return info;
}

void RegisterDemoClasses(tk::TClassRegistry& classes) {
  classes.Register(kelo::TKeloSpinEdit::StaticClass());
}

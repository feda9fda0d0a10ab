/*
 * Joins the controls of a form read from a stored description into a length converter. StaticClass
 * names the fields so that they are bound when the description is read. Loaded then attaches
 * handlers. Any change to the value, either unit or the whole-numbers box reruns Convert. Swap
 * exchanges the units and carries the old result over as the new value.
 */
#include "ConverterForm.h"

#include "Units.h"
#include "tk/app/Application.h"
#include "tk/controls/MessageDialog.h"

using namespace tk;

const TClassInfo& TConverterForm::StaticClass() {
  using T = TConverterForm;
  // Built once on first call. It holds the class name, the base class, a factory for new instances
  // and the list of named fields to bind.
  static const TClassInfo info(
      "TConverterForm", &TForm::StaticClass(), [](TComponent* owner) { return new T(owner); }, {},
      TFieldList<T>()
          .Field("ValueEdit", &T::ValueEdit)
          .Field("ResultEdit", &T::ResultEdit)
          .Field("FromUnit", &T::FromUnit)
          .Field("ToUnit", &T::ToUnit)
          .Field("WholeNumbers", &T::WholeNumbers)
          .Field("SwapButton", &T::SwapButton)
          .Field("CloseButton", &T::CloseButton)
          .Field("SwapItem", &T::SwapItem)
          .Field("ExitItem", &T::ExitItem)
          .Field("AboutItem", &T::AboutItem)
          .Take());
  return info;
}

TConverterForm::TConverterForm(TComponent* owner) : TForm(owner) {}

// Runs after TForm::Loaded, so every field is already bound and can take a handler. The final
// Convert fills the result for the loaded values.
void TConverterForm::Loaded() {
  TForm::Loaded();
  auto convert = [this](TObject*) { Convert(); };
  ValueEdit->SetOnChange(convert);
  FromUnit->SetOnChange(convert);
  ToUnit->SetOnChange(convert);
  WholeNumbers->SetOnClick(convert);
  SwapButton->SetOnClick([this](TObject*) { Swap(); });
  SwapItem->SetOnClick([this](TObject*) { Swap(); });
  CloseButton->SetOnClick([this](TObject*) { Close(); });
  ExitItem->SetOnClick([this](TObject*) { Close(); });
  AboutItem->SetOnClick([](TObject*) {
    Application->MessageBox("Unit Converter converts lengths between metric and imperial units.",
                            "About Unit Converter", MB_OK | MB_ICONINFORMATION);
  });
  Convert();
}

// A checked box gives 0 decimals, otherwise 2. Both edits take the same precision.
void TConverterForm::Convert() {
  const std::string from = FromUnit->Text();
  const std::string to = ToUnit->Text();
  const int precision = WholeNumbers->Checked() ? 0 : 2;
  ValueEdit->SetValueUnit(from);
  ValueEdit->SetPrecision(precision);
  ResultEdit->SetValueUnit(to);
  ResultEdit->SetPrecision(precision);
  // An unknown unit makes ConvertLength return nothing, so the result shows 0.
  ResultEdit->SetValue(ConvertLength(ValueEdit->Value(), from, to).value_or(0));
}

// The result is read before any unit changes. For example, 1 in → cm shows 2.54; after the swap
// the value is 2.54 cm, and Convert gives 1 in.
void TConverterForm::Swap() {
  const int from = FromUnit->ItemIndex();
  const double result = ResultEdit->Value();
  FromUnit->SetItemIndex(ToUnit->ItemIndex());
  ToUnit->SetItemIndex(from);
  ValueEdit->SetValueUnit(FromUnit->Text());
  ValueEdit->SetValue(result);
  Convert();
}

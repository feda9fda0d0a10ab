#include "SpinSampleForm.h"

#include <cstdlib>
#include <fstream>

#include "tk/TrackBar.h"

using namespace tk;

TSpinSampleForm::TSpinSampleForm(TComponent* owner) : TForm(owner) {
  if (const char* path = std::getenv("SPIN_SAMPLE_TRACE")) FTracePath = path;
  SetCaption("spin-sample");
  SetBounds(0, 0, 320, 120);
  SetPosition(poDefaultPosOnly);

  SpinEdit = new kelo::TKeloSpinEdit(this);
  SpinEdit->SetName("SpinEdit");
  SpinEdit->SetParent(this);
  SpinEdit->SetBounds(16, 16, 217, 28);
  SpinEdit->SetValue(50);
  SpinEdit->SetOnChange([this](TObject*) { Trace("value " + SpinEdit->Text()); });
  SpinEdit->TrackBar()->SetOnChange(
      [this](TObject*) { Trace("thumb " + std::to_string(SpinEdit->TrackBar()->Position())); });
  SpinEdit->Popup()->SetOnHide([this](TObject*) { Trace("popup hidden"); });
  // The spin edit's own show handler runs first; this one records that the popup appeared.
  const TNotifyEvent show = SpinEdit->Popup()->OnShow();
  SpinEdit->Popup()->SetOnShow([this, show](TObject* sender) {
    if (show) show(sender);
    Trace("popup shown");
  });
}

void TSpinSampleForm::DoShow() {
  TForm::DoShow();
  const TControl* button = SpinEdit->DropButton();
  const TPoint at = button->ClientToScreen({0, 0});
  Trace("button " + std::to_string(at.X) + " " + std::to_string(at.Y) + " " +
        std::to_string(button->Width()) + " " + std::to_string(button->Height()));
}

void TSpinSampleForm::Trace(const std::string& line) const {
  if (!FTracePath.empty()) std::ofstream(FTracePath, std::ios::app) << line << '\n';
}

#pragma once
// A shown form holding one spin edit (plus a plain edit to move the focus to), with OnChange
// counted and the spin edit's private re-centre messages counted as they are handled; and a spin
// edit on a form not yet shown.

#include <gtest/gtest.h>

#include <cstdint>

#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

namespace kelo::testing {

class TProbeSpinEdit : public TKeloSpinEdit {
 public:
  using TKeloSpinEdit::TKeloSpinEdit;
  int Recenters = 0;

  void Dispatch(tk::TMessage& message) override {
    if (message.Msg == CM_RECENTER) ++Recenters;
    TKeloSpinEdit::Dispatch(message);
  }
};

struct SpinEditFixture : ::testing::Test {
  tk::testing::HeadlessApp app;
  tk::TForm* form = new tk::TForm(tk::Application);
  TProbeSpinEdit* edit = nullptr;
  tk::TCustomEdit* other = nullptr;
  int changes = 0;

  SpinEditFixture() {
    form->SetBounds(120, 80, 320, 200);
    edit = new TProbeSpinEdit(form);
    edit->SetParent(form);
    edit->SetBounds(16, 16, 217, 28);
    other = new tk::TCustomEdit(form);
    other->SetParent(form);
    other->SetBounds(16, 80, 120, 21);
    edit->SetOnChange([this](tk::TObject* sender) {
      EXPECT_EQ(sender, edit);
      ++changes;
    });
    form->Show();
    tk::testing::ProcessMessages();
  }
  ~SpinEditFixture() override { tk::Application->SetDecimalSeparator('.'); }

  // Range and format without counting the OnChange calls they cause.
  void Setup(double minValue, double maxValue, int precision = 2, double value = 0,
             const std::string& unit = "") {
    edit->SetIncrement(1);
    edit->SetMaxValue(1e300);
    edit->SetMinValue(-1e300);
    edit->SetValueUnit(unit);
    edit->SetPrecision(precision);
    edit->SetMaxValue(maxValue);
    edit->SetMinValue(minValue);
    edit->SetValue(value);
    changes = 0;
  }

  // The whole text replaced by typing, through focus, key routing and the edit's own editing.
  void TypeOverAll(const std::string& typed) {
    edit->SetFocus();
    edit->SelectAll();
    tk::testing::TypeText(typed);
  }

  void Leave() { other->SetFocus(); }

  bool WholeTextSelected() const {
    return edit->SelStart() == 0 && edit->SelLength() == edit->TextLength();
  }
};

// A spin edit on a form that is not shown.
struct Composition : ::testing::Test {
  tk::testing::HeadlessApp app;
  tk::TForm* form = new tk::TForm(tk::Application);
  TKeloSpinEdit* edit = new TKeloSpinEdit(form);

  Composition() {
    edit->SetParent(form);
    form->SetBounds(40, 40, 320, 200);
  }
};

}  // namespace kelo::testing

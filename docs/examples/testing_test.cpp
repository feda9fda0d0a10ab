// A test of a program's form as the testing guide writes it: GoogleTest, the headless backend
// through tk::testing, input through the real routing, pixels and the clock.

#include <gtest/gtest.h>

#include <kelo/KeloSpinEdit.h>
#include <tk/controls/Form.h>
#include <tk/testing/Testing.h>

//! [fixture]
// Each test gets a fresh Application on the headless backend and a shown form with one spin edit.
class VolumeForm : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::Application->SetDecimalSeparator('.');  // the user's locale would decide otherwise
    tk::Application->CreateForm(FForm);
    FEdit = new kelo::TKeloSpinEdit(FForm);
    FEdit->SetParent(FForm);
    FEdit->SetBounds(16, 16, 217, 28);
    FForm->Show();
    FEdit->SetFocus();
    tk::testing::ProcessMessages();
  }

  tk::testing::HeadlessApp FApp;
  tk::TForm* FForm = nullptr;
  kelo::TKeloSpinEdit* FEdit = nullptr;
};
//! [fixture]

//! [input]
TEST_F(VolumeForm, DownArrowStepsAndStopsAtTheMinimum) {
  FEdit->SetValue(1);
  tk::testing::KeyPress(tk::VK_DOWN);
  EXPECT_EQ(FEdit->Text(), "0.00");
  tk::testing::KeyPress(tk::VK_DOWN);
  EXPECT_EQ(FEdit->Text(), "0.00");
}

TEST_F(VolumeForm, DraggingOnTheGaugeSetsTheValue) {
  kelo::TKeloAGauge& gauge = *FEdit->Gauge();
  const tk::TPoint left = tk::testing::ScreenPoint(gauge, 0, 1);
  const tk::TPoint right = tk::testing::ScreenPoint(gauge, gauge.Width() - 1, 1);
  tk::testing::MouseDown(left.X, left.Y);
  tk::testing::MouseMove(right.X, right.Y);
  tk::testing::MouseUp(right.X, right.Y);
  EXPECT_EQ(FEdit->Value(), FEdit->MaxValue());
}
//! [input]

//! [pixels]
TEST_F(VolumeForm, TheGaugeIsEmptyAtTheMinimumAndFilledAtTheMaximum) {
  kelo::TKeloAGauge& gauge = *FEdit->Gauge();
  const int middle = gauge.Width() / 2;
  const tk::TColor empty = tk::testing::PixelAt(gauge, middle, 1);
  FEdit->SetValue(100);
  EXPECT_NE(tk::testing::PixelAt(gauge, middle, 1), empty);
  tk::testing::SavePng(*FForm, "volume-form.png");  // to look at when the test fails
}
//! [pixels]

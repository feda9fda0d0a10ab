// The public screen shot: a control's client area as its window shows it.

#include <gtest/gtest.h>

#include <filesystem>

#include "tk/controls/CustomControl.h"
#include "tk/controls/Form.h"
#include "tk/graphics/Png.h"
#include "tk/testing/Testing.h"
#include "tk/window/ScreenShot.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// Paints its whole client area red, then one blue pixel at the top-left, so a shot shows both its
// content and which way up it is.
class TRedBox : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  // The blue pixel must come after the red fill, or the fill would cover it.
  void Paint() override {
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(ClientRect());
    Canvas().Brush().SetColor(clBlue);
    Canvas().FillRect({0, 0, 1, 1});
  }
};

struct ScreenShots : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TRedBox* box = new TRedBox(form);

  ScreenShots() {
    form->SetBounds(100, 100, 200, 150);
    box->SetParent(form);
    // Only 192 - 150 = 42 columns of the 60 lie inside the form's client area.
    box->SetBounds(150, 20, 60, 30);  // sticks out of the form's client area (192 wide)
  }
};

TEST_F(ScreenShots, MatchTheScreenAndAreClippedByTheParent) {
  form->Show();
  tt::ProcessMessages();
  const TBitmap shot = ScreenShot(*box);
  ASSERT_EQ(shot.Width(), 60);
  ASSERT_EQ(shot.Height(), 30);
  // Columns at or past this (42 in the example above) are clipped by the parent and expected
  // black.
  const int visibleWidth = form->ClientWidth() - 150;
  // Samples every 7th row and 5th column instead of every pixel.
  for (int y = 0; y < 30; y += 7)
    for (int x = 0; x < 60; x += 5) {
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      const TColor expected = x >= visibleWidth ? clBlack : tt::PixelAt(*box, x, y);
      EXPECT_EQ(static_cast<TColor>(shot.ScanLine(y)[x]), expected);
    }
  // The blue corner pixel at row 0, column 0 shows the rows are not flipped.
  EXPECT_EQ(static_cast<TColor>(shot.ScanLine(0)[0]), clBlue);
  EXPECT_EQ(static_cast<TColor>(shot.ScanLine(10)[10]), clRed);
}

TEST_F(ScreenShots, DoPendingPaintsFirst) {
  form->Show();
  box->SetColor(clRed);  // nothing processed since: the paint is still pending
  EXPECT_EQ(static_cast<TColor>(ScreenShot(*box).ScanLine(5)[5]), clRed);
}

// Before the form is shown, and after the box is hidden, the shot has no pixels.
TEST_F(ScreenShots, OfAHiddenControlAreEmpty) {
  EXPECT_EQ(ScreenShot(*box).Width(), 0);
  form->Show();
  box->Hide();
  EXPECT_EQ(ScreenShot(*box).Width(), 0);
}

TEST_F(ScreenShots, SaveAsPng) {
  form->Show();
  const auto path = std::filesystem::temp_directory_path() / "tk_screenshot_test.png";
  SaveScreenShot(*form, path.string());
  const TBitmap loaded = LoadPng(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(loaded.Width(), form->ClientWidth());
  EXPECT_EQ(loaded.Height(), form->ClientHeight());
  // Client point (151,20) is box-local (1,0): just right of the blue pixel, so red.
  EXPECT_EQ(static_cast<TColor>(loaded.ScanLine(20)[151]), clRed);
}

}  // namespace

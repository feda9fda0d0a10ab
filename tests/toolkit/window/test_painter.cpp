// The window layer's invalidation and paint walk, on the headless backend.

#include <gtest/gtest.h>

#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// A window that fills its client area with one colour and counts its paints.
class TFillWindow : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;
  TColor Fill = clRed;

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(Fill);
    Canvas().FillRect(ClientRect());
  }
};

TFillWindow* AddFillWindow(TWinControl& parent, const TRect& bounds, TColor fill) {
  auto* window = new TFillWindow(&parent);
  window->SetParent(&parent);
  window->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  window->Fill = fill;
  return window;
}

// A window's own invalidation leaves out the windows that lie over it at every level (a later
// sibling, a later sibling of its parent), with the window inside a parent that has a frame and
// lies away from the form's origin, so the area goes up through each level's position and
// insets: the covered pixels keep what the windows over it show, they are not painted again,
// and the rest shows the new paint.
TEST(PainterInvalidate, OwnAreaLeavesOutTheWindowsOverItAtEveryLevel) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  auto* edit = new TCustomEdit(form);  // a two-pixel client edge
  edit->SetParent(form);
  edit->SetAutoSize(false);
  edit->SetBounds(20, 15, 160, 60);
  TFillWindow* lower = AddFillWindow(*edit, Bounds(5, 5, 60, 30), clRed);
  TFillWindow* upper = AddFillWindow(*edit, Bounds(40, 10, 40, 20), clBlue);
  TFillWindow* cover = AddFillWindow(*form, Bounds(30, 25, 20, 20), clLime);
  form->Show();
  tt::ProcessMessages();
  const int lowerPaints = lower->Paints, upperPaints = upper->Paints, coverPaints = cover->Paints;

  lower->Fill = clYellow;
  upper->Fill = clFuchsia;  // neither of these two is invalidated
  cover->Fill = clAqua;
  lower->Invalidate();
  lower->Update();
  EXPECT_EQ(lower->Paints, lowerPaints + 1);
  EXPECT_EQ(upper->Paints, upperPaints);
  EXPECT_EQ(cover->Paints, coverPaints);
  struct TCase {
    int X, Y;
    TColor Expected;
  };
  // In the lower window's coordinates: the form's window covers (3..23, 3..23), its sibling
  // (35..60, 5..25).
  const TCase cases[] = {{0, 0, clYellow},   {2, 2, clYellow},   {3, 3, clLime},
                         {22, 22, clLime},   {23, 10, clYellow}, {34, 5, clYellow},
                         {35, 5, clBlue},    {59, 24, clBlue},   {40, 25, clYellow},
                         {59, 29, clYellow}, {10, 29, clYellow}};
  for (const TCase& c : cases)
    EXPECT_EQ(tt::PixelAt(*lower, c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

}  // namespace

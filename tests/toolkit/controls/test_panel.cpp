// TPanel on the headless screen: its bevels, border width and face, pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>

#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

struct PanelCase {
  TBevelCut Outer, Inner;
  int BevelWidth, BorderWidth;
  int W, H;
  TColor Color;
};

// The colour of pixel x, y of a w x h panel: rings from the edge inwards, the outer bevel, the
// border width, the inner bevel, then the face. In a raised or lowered ring the right column and
// the bottom row take the lower colour, the rest of the ring the upper one.
TColor Expected(const PanelCase& c, int x, int y) {
  const int ring = std::min({x, y, c.W - 1 - x, c.H - 1 - y});
  const TColor face = ColorToRGB(c.Color);
  int from = 0;
  const auto layer = [&](TBevelCut cut, int width, TColor& out) {
    if (cut == bvNone) return false;
    if (ring >= from + width) {
      from += width;
      return false;
    }
    const bool lower = x == c.W - 1 - ring || y == c.H - 1 - ring;
    if (cut == bvSpace)
      out = face;
    else if (cut == bvRaised)
      out = ColorToRGB(lower ? clBtnShadow : clBtnHighlight);
    else
      out = ColorToRGB(lower ? clBtnHighlight : clBtnShadow);
    return true;
  };
  TColor out = face;
  if (layer(c.Outer, c.BevelWidth, out)) return out;
  if (layer(bvSpace, c.BorderWidth, out)) return out;
  if (layer(c.Inner, c.BevelWidth, out)) return out;
  return face;
}

// Every combination of bevels that draws differently, with widths and sizes down to panels
// that the rings fill completely.
TEST(PanelPaint, BevelsBorderAndFacePixelByPixel) {
  const PanelCase cases[] = {
      {bvRaised, bvNone, 1, 0, 40, 20, clBtnFace},   {bvNone, bvNone, 1, 0, 29, 19, clBtnFace},
      {bvRaised, bvNone, 1, 4, 150, 35, clBtnFace},  {bvLowered, bvRaised, 2, 3, 40, 30, 0x00C0FF},
      {bvRaised, bvLowered, 1, 0, 12, 9, clBtnFace}, {bvSpace, bvRaised, 2, 1, 30, 20, 0x00C0FF},
      {bvRaised, bvSpace, 2, 1, 30, 20, clBtnFace},  {bvNone, bvLowered, 3, 2, 25, 16, clBtnFace},
      {bvRaised, bvLowered, 3, 2, 9, 7, 0x00C0FF},   {bvLowered, bvNone, 1, 0, 1, 5, clBtnFace},
  };
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  form->SetBounds(50, 50, 300, 200);
  form->Show();
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "outer " << int(c.Outer) << " inner " << int(c.Inner) << " bevel "
                 << c.BevelWidth << " border " << c.BorderWidth << " size " << c.W << "x" << c.H);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, c.W, c.H);
    panel->SetBevelOuter(c.Outer);
    panel->SetBevelInner(c.Inner);
    panel->SetBevelWidth(c.BevelWidth);
    panel->SetBorderWidth(c.BorderWidth);
    panel->SetColor(c.Color);
    tt::ProcessMessages();
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x)
        ASSERT_EQ(tt::PixelAt(*panel, x, y), Expected(c, x, y)) << "at " << x << "," << y;
    delete panel;
  }
}

}  // namespace

// The spin edit places its children itself: the button panel with the arrows and the drop button
// at the right edge, the gauge strip along the bottom. The numbers are those of the demo's
// 217 x 28 control; every case is checked on a shown control through the real window messages.

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SpinEditFixture.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/UpDown.h"
#include "tk/window/PaintStruct.h"
#include "tk/window/Window.h"

namespace tk {
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
}  // namespace tk

namespace kelo::testing {
namespace {

namespace tt = tk::testing;

struct LayoutCase {
  std::string Name;
  std::function<void(TKeloSpinEdit&)> Apply;
  int ControlHeight;
  tk::TRect Panel;  // left, top, width, height as Bounds() takes them
  int ButtonsHeight;
  bool DropVisible;
  tk::TRect Gauge;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.Name;
}

const std::vector<LayoutCase> kLayouts = {
    {"Demo217By28", [](TKeloSpinEdit&) {}, 28, tk::Bounds(184, 0, 29, 19), 17, true,
     tk::Bounds(0, 18, 213, 7)},
    {"DropButtonHidden", [](TKeloSpinEdit& e) { e.SetTrackBarEnabled(false); }, 28,
     tk::Bounds(197, 0, 16, 19), 17, false, tk::Bounds(0, 18, 213, 7)},
    {"DropButtonShownAgain",
     [](TKeloSpinEdit& e) {
       e.SetTrackBarEnabled(false);
       e.SetTrackBarEnabled(true);
     },
     28, tk::Bounds(184, 0, 29, 19), 17, true, tk::Bounds(0, 18, 213, 7)},
    // The strip's writer lays the children out at once but leaves the control 28 high.
    {"GuageHeight10", [](TKeloSpinEdit& e) { e.SetGuageHeight(10); }, 28,
     tk::Bounds(184, 0, 29, 14), 12, true, tk::Bounds(0, 13, 213, 12)},
    {"GuageHeight0", [](TKeloSpinEdit& e) { e.SetGuageHeight(0); }, 28, tk::Bounds(184, 0, 29, 24),
     22, true, tk::Bounds(0, 23, 213, 2)},
    // The resize to 10 brings a WM_SIZE, which raises the control again; the children follow.
    {"Height10RaisedTo28", [](TKeloSpinEdit& e) { e.SetHeight(10); }, 28,
     tk::Bounds(184, 0, 29, 19), 17, true, tk::Bounds(0, 18, 213, 7)},
    {"GuageHeight10ThenResizeRaisesTo33",
     [](TKeloSpinEdit& e) {
       e.SetGuageHeight(10);
       e.SetHeight(20);
     },
     33, tk::Bounds(184, 0, 29, 19), 17, true, tk::Bounds(0, 18, 213, 12)},
    {"Wider300", [](TKeloSpinEdit& e) { e.SetWidth(300); }, 28, tk::Bounds(267, 0, 29, 19), 17,
     true, tk::Bounds(0, 18, 296, 7)},
};

struct SpinEditLayout : SpinEditFixture, ::testing::WithParamInterface<LayoutCase> {};

// Guards against children placed from the old bounds, a panel that counts a hidden drop button,
// arrows or drop button not following the panel's height, or a control left below its minimum.
TEST_P(SpinEditLayout, PlacesTheChildren) {
  const LayoutCase& c = GetParam();
  c.Apply(*edit);
  tt::ProcessMessages();
  EXPECT_EQ(edit->Width(), c.Panel.Left == 267 ? 300 : 217);
  EXPECT_EQ(edit->Height(), c.ControlHeight);
  EXPECT_EQ(edit->ButtonPanel()->BoundsRect(), c.Panel);
  EXPECT_EQ(edit->UpDown()->BoundsRect(), tk::Bounds(1, 1, 13, c.ButtonsHeight));
  EXPECT_EQ(edit->DropButton()->BoundsRect(), tk::Bounds(15, 1, 13, c.ButtonsHeight));
  EXPECT_EQ(edit->DropButton()->Visible(), c.DropVisible);
  EXPECT_EQ(edit->Gauge()->BoundsRect(), c.Gauge);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinEditLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                           return param.param.Name;
                         });

// Counts the control's own size messages.
class TSizeProbe : public TKeloSpinEdit {
 public:
  using TKeloSpinEdit::TKeloSpinEdit;
  int Sizes = 0;
  tk::TRegion LastPaint;
  void Dispatch(tk::TMessage& message) override {
    if (message.Msg == tk::WM_SIZE) ++Sizes;
    if (message.Msg == tk::WM_PAINT) LastPaint = tk::PaintStructOf(message)->Clip;
    TKeloSpinEdit::Dispatch(message);
  }
};

struct SpinEditWindow : SpinEditFixture {
  TSizeProbe* probe = new TSizeProbe(form);
  SpinEditWindow() {
    probe->SetParent(form);
    probe->SetBounds(16, 120, 217, 28);
    tt::ProcessMessages();
  }
};

// Guards against a bounds write that skips the children when the control's own bounds do not
// change, or that resizes the window anyway.
TEST_F(SpinEditWindow, SameBoundsAgainPlaceTheChildrenAnew) {
  probe->Gauge()->SetBounds(0, 0, 5, 5);
  probe->ButtonPanel()->SetBounds(0, 0, 5, 5);
  probe->UpDown()->SetHeight(3);
  const int sizes = probe->Sizes;
  probe->SetWidth(probe->Width());
  EXPECT_EQ(probe->Gauge()->BoundsRect(), tk::Bounds(0, 18, 213, 7));
  EXPECT_EQ(probe->ButtonPanel()->BoundsRect(), tk::Bounds(184, 0, 29, 19));
  EXPECT_EQ(probe->UpDown()->Height(), 17);
  EXPECT_EQ(probe->Sizes, sizes);
}

// Guards against the required height computed from other metrics than the control's font
// (DejaVu Sans at -11: tmHeight 13), the system font (at least 13) and the border.
TEST_F(SpinEditWindow, RequiredHeightFollowsFontAndStrip) {
  EXPECT_EQ(probe->RequiredHeight(), 28);
  probe->SetGuageHeight(10);
  EXPECT_EQ(probe->RequiredHeight(), 33);
  probe->SetGuageHeight(5);
  // DejaVu Sans at -20 measures 24 (19 + 5); the system font (15) is the smaller, so the leading
  // is 15 div 4 = 3, not 24 div 4.
  probe->Font().SetHeight(-20);
  ASSERT_EQ(probe->Font().GetTextMetrics().tmHeight, 24);
  EXPECT_EQ(probe->RequiredHeight(), 24 + 3 + 4 + 2 + 5 + 1);
  // The base edit's own height for the new font is below the minimum; the WM_SIZE raises it.
  tt::ProcessMessages();
  EXPECT_EQ(probe->Height(), probe->RequiredHeight());
}

// Guards against an auto-sized control that keeps a stored height other than its minimum once
// its window exists, and a control without AutoSize that shrinks to it.
TEST_F(SpinEditWindow, AutoSizeHeightOnWindowCreation) {
  auto* tall = new TKeloSpinEdit(form);
  tall->SetBounds(16, 60, 100, 40);
  tall->SetParent(form);
  tt::ProcessMessages();
  EXPECT_EQ(tall->Height(), 28);

  auto* fixed = new TKeloSpinEdit(form);
  fixed->SetAutoSize(false);
  fixed->SetBounds(120, 60, 100, 40);
  fixed->SetParent(form);
  tt::ProcessMessages();
  EXPECT_EQ(fixed->Height(), 40);
  EXPECT_EQ(fixed->Gauge()->BoundsRect(), tk::Bounds(0, 30, 96, 7));
}

// Guards against a formatting rectangle narrowed or shortened, or not set when the window is
// made: it covers the whole client area and one row more.
TEST_F(SpinEditWindow, FormattingRectCoversTheClientAreaAndOneRow) {
  EXPECT_EQ(probe->ClientRect(), tk::Bounds(0, 0, 213, 24));
  EXPECT_EQ(probe->FormattingRect(), tk::Bounds(0, 0, 213, 25));
  probe->SetWidth(250);
  tt::ProcessMessages();
  EXPECT_EQ(probe->FormattingRect(), tk::Bounds(0, 0, 246, 25));
  probe->DestroyHandle();
  probe->HandleNeeded();
  EXPECT_EQ(probe->FormattingRect(), tk::Bounds(0, 0, 246, 25));
}

// Guards against the edit painting under its children: its window clips them, so the panel and
// the strip are not overdrawn by the edit's text or background.
TEST_F(SpinEditWindow, EditNeverPaintsUnderItsChildren) {
  EXPECT_TRUE(probe->WindowStyle() & tk::WS_CLIPCHILDREN);
  probe->SetPrecision(6);
  probe->SetMaxValue(1e12);
  probe->SetValue(123456789.123456);  // text longer than the room left of the buttons
  tt::ProcessMessages();
  probe->LastPaint = {};
  probe->Invalidate();
  tt::ProcessMessages();
  ASSERT_FALSE(probe->LastPaint.IsEmpty());
  const tk::TPoint origin = probe->ClientToScreen({0, 0});
  const tk::TPoint formOrigin = form->ClientToScreen({0, 0});
  // The clip is in the back buffer's coordinates: the form's client area.
  auto inClip = [&](int x, int y) {
    return probe->LastPaint.Contains({origin.X - formOrigin.X + x, origin.Y - formOrigin.Y + y});
  };
  EXPECT_TRUE(inClip(5, 5));
  EXPECT_FALSE(inClip(184 + 5, 5));   // the button panel
  EXPECT_FALSE(inClip(212, 18));      // the panel's bottom-right pixel
  EXPECT_FALSE(inClip(100, 18 + 3));  // the gauge strip
  // On screen the panel's face shows between the arrows and the drop button, not the text.
  EXPECT_EQ(tt::PixelAt(*probe->ButtonPanel(), 14, 8), tk::ColorToRGB(tk::clBtnFace));
}

// Guards against signed overflow in the layout sums (UBSan: 2147483647 + 2) when a form holds
// the ends of the int range: the sums saturate, and sizes stop at the window limit.
TEST_F(SpinEditWindow, ExtremeSizesAndStripHeightSaturate) {
  probe->SetGuageHeight(INT_MAX);
  probe->SetBounds(16, 120, INT_MIN, INT_MIN);
  tt::ProcessMessages();
  // The required height saturates and the window limit bounds it; the strip is laid out for the
  // height asked for (INT_MAX) and bounded the same way.
  EXPECT_EQ(probe->RequiredHeight(), INT_MAX);
  EXPECT_EQ(probe->Height(), 32767);
  EXPECT_EQ(probe->Width(), 0);
  EXPECT_EQ(probe->Gauge()->BoundsRect(), tk::Bounds(0, -5, 0, 32767));
  EXPECT_EQ(probe->ButtonPanel()->BoundsRect(), tk::Bounds(-33, 0, 29, 0));
  // A real size again: the layout is exact.
  probe->SetGuageHeight(5);
  probe->SetBounds(16, 120, 217, 28);
  tt::ProcessMessages();
  EXPECT_EQ(probe->Gauge()->BoundsRect(), tk::Bounds(0, 18, 213, 7));
  EXPECT_EQ(probe->ButtonPanel()->BoundsRect(), tk::Bounds(184, 0, 29, 19));
}

}  // namespace
}  // namespace kelo::testing

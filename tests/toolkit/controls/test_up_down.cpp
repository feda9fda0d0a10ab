// TUpDown on the headless screen: steps and their reports through real clicks, the recorded
// position, auto-repeat on the headless clock, and the arrows as drawn.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "StockControlSupport.h"
#include "tk/controls/Form.h"
#include "tk/controls/UpDown.h"
#include "tk/core/ClassInfo.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;
using stocktest::kDark;
using stocktest::kFace;
using stocktest::kLight;
using stocktest::kShadow;
using stocktest::kWhite;

constexpr TColor kBlack = 0;

struct UpDownFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TUpDown* updown = new TUpDown(form);
  struct Report {
    TUDBtnType Button;
    std::int32_t Position;  // as OnClick sees it
    bool operator==(const Report&) const = default;
  };
  std::vector<Report> reports;

  UpDownFixture() {
    form->SetBounds(100, 100, 300, 200);
    updown->SetParent(form);
    updown->SetBounds(30, 40, 16, 24);
    updown->SetOnClick([this](TObject* sender, TUDBtnType button) {
      EXPECT_EQ(sender, updown);
      reports.push_back({button, updown->Position()});
    });
    form->Show();
    tt::ProcessMessages();
  }
  // The spin edit's settings.
  void SpinEditSetup() {
    updown->SetBounds(1, 1, 13, 17);
    updown->SetWrap(true);
    updown->SetMin(0);
    updown->SetMax(100);
    updown->SetPosition(1);
    updown->SetIncrement(1);
    tt::ProcessMessages();
  }
  TPoint Centre(TUDBtnType button) const {
    const TRect r = updown->ArrowRect(button);
    return tt::ScreenPoint(*updown, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void ClickArrow(TUDBtnType button) {
    tt::Click(Centre(button).X, Centre(button).Y);
    tt::ProcessMessages();
  }
  TColor Pixel(int x, int y) const { return tt::PixelAt(*updown, x, y); }
  // Bounding box and count of the pixels of `color` inside r.
  std::pair<TRect, int> Find(const TRect& r, TColor color) const {
    TRect box{1 << 20, 1 << 20, -1, -1};
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (Pixel(x, y) == color) {
          ++count;
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                 std::max(box.Bottom, y + 1)};
        }
    return {box, count};
  }
};

TEST_F(UpDownFixture, PublishedDefaultsMatchANewUpDown) {
  TUpDown fresh(nullptr);
  const TClassInfo& info = TUpDown::StaticClass();
  for (const char* name : {"Min", "Max", "Position", "Increment", "Wrap", "Orientation", "Enabled",
                           "Visible", "TabStop"}) {
    SCOPED_TRACE(name);
    const TPropInfo* prop = info.FindProperty(name);
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->Default.has_value());
    EXPECT_EQ(prop->Get(fresh), *prop->Default);
    EXPECT_FALSE(prop->IsStored(fresh));
  }
  EXPECT_EQ(fresh.Orientation(), udVertical);
  EXPECT_EQ(fresh.Max(), 100);
  EXPECT_FALSE(fresh.TabStop());
  // A click does not take the focus.
  ClickArrow(btNext);
  EXPECT_FALSE(updown->Focused());
}

struct StepCase {
  const char* Name;
  std::int32_t Min, Max, Position, Increment;
  bool Wrap;
  TUDBtnType Arrow;
  std::int32_t Expected;
  std::optional<TUDBtnType> Reported;
};

// Each click moves Position and is reported by comparison with the recorded position.
TEST_F(UpDownFixture, ClickStepsAndReportsByComparison) {
  const StepCase cases[] = {
      {"first down click 1 to 0", 0, 100, 1, 1, true, btPrev, 0, btPrev},
      {"up", 0, 100, 1, 1, true, btNext, 2, btNext},
      {"wrap up from Max reads as lower", 0, 100, 100, 1, true, btNext, 0, btPrev},
      {"wrap down from Min reads as higher", 0, 100, 0, 1, true, btPrev, 100, btNext},
      {"at Max without wrap: unchanged, unreported", 0, 100, 100, 1, false, btNext, 100, {}},
      {"at Min without wrap", 0, 100, 0, 1, false, btPrev, 0, {}},
      {"big increment stops at Max", 0, 100, 98, 5, false, btNext, 100, btNext},
      {"big increment wraps to Min", 0, 100, 98, 5, true, btNext, 0, btPrev},
      {"negative range", -10, -2, -3, 4, false, btNext, -2, btNext},
      {"increment 0", 0, 100, 50, 0, true, btNext, 50, {}},
      {"extreme range cannot overflow", INT32_MIN, INT32_MAX, INT32_MAX - 1, INT32_MAX, false,
       btNext, INT32_MAX, btNext},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.Name);
    updown->SetMin(INT32_MIN);
    updown->SetMax(c.Max);
    updown->SetMin(c.Min);
    updown->SetPosition(c.Position);
    updown->SetIncrement(c.Increment);
    updown->SetWrap(c.Wrap);
    reports.clear();
    ClickArrow(c.Arrow);
    EXPECT_EQ(updown->Position(), c.Expected);
    if (c.Reported) {
      const std::vector<Report> expected{{*c.Reported, c.Expected}};
      EXPECT_EQ(reports, expected);
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

TEST_F(UpDownFixture, PositionStaysWithinLimits) {
  updown->SetPosition(500);
  EXPECT_EQ(updown->Position(), 100);
  updown->SetMin(20);
  updown->SetPosition(3);
  EXPECT_EQ(updown->Position(), 20);
  updown->SetMax(10);  // below Min: Min follows
  EXPECT_EQ(updown->Min(), 10);
  EXPECT_EQ(updown->Position(), 10);
}

// The spin edit's use: after each step the position goes back to 50 once the click's handling
// is over, so every click is reported from there. A reset made inside OnClick instead is
// overwritten by the recording that follows it: the next click in the same direction then
// compares equal and goes unreported.
TEST_F(UpDownFixture, PositionIsRecordedAfterOnClickReturns) {
  SpinEditSetup();
  ClickArrow(btPrev);
  ASSERT_EQ(reports, (std::vector<Report>{{btPrev, 0}}));
  for (TUDBtnType arrow : {btNext, btPrev, btPrev, btNext}) {
    updown->SetPosition(50);  // as the posted re-centring does
    ClickArrow(arrow);
  }
  const std::vector<Report> deferred{
      {btPrev, 0}, {btNext, 51}, {btPrev, 49}, {btPrev, 49}, {btNext, 51}};
  EXPECT_EQ(reports, deferred);

  reports.clear();
  updown->SetPosition(50);
  updown->SetOnClick([this](TObject*, TUDBtnType button) {
    reports.push_back({button, updown->Position()});
    updown->SetPosition(50);  // too early: recorded over with 51 when OnClick returns
  });
  ClickArrow(btNext);
  EXPECT_EQ(updown->Position(), 50);
  ClickArrow(btNext);  // 50 -> 51, equal to the recorded 51: lost
  EXPECT_EQ(updown->Position(), 51);
  ClickArrow(btPrev);  // 51 -> 50: lower than 51
  const std::vector<Report> early{{btNext, 51}, {btPrev, 50}};
  EXPECT_EQ(reports, early);
}

// Held, an arrow steps on the press, again after 400 ms, then every 50 ms, only while the pointer
// is over it; the release stops it.
TEST_F(UpDownFixture, HoldingRepeatsOnTheClock) {
  updown->SetPosition(10);
  const TPoint up = Centre(btNext);
  tt::MouseDown(up.X, up.Y);
  EXPECT_EQ(updown->Position(), 11);
  EXPECT_TRUE(updown->ArrowPressed(btNext));
  tt::AdvanceClock(399);
  EXPECT_EQ(updown->Position(), 11);
  tt::AdvanceClock(1);
  EXPECT_EQ(updown->Position(), 12);
  tt::AdvanceClock(49);
  EXPECT_EQ(updown->Position(), 12);
  tt::AdvanceClock(1);
  EXPECT_EQ(updown->Position(), 13);
  tt::AdvanceClock(500);
  EXPECT_EQ(updown->Position(), 23);
  // Off the arrow (onto the other one): no steps, and the other arrow does not take over.
  const TPoint down = Centre(btPrev);
  tt::MouseMove(down.X, down.Y);
  EXPECT_FALSE(updown->ArrowPressed(btNext));
  EXPECT_FALSE(updown->ArrowPressed(btPrev));
  tt::AdvanceClock(300);
  EXPECT_EQ(updown->Position(), 23);
  tt::MouseMove(up.X, up.Y);
  tt::AdvanceClock(50);
  EXPECT_EQ(updown->Position(), 24);
  tt::MouseUp(up.X, up.Y);
  EXPECT_FALSE(updown->ArrowPressed(btNext));
  EXPECT_FALSE(updown->MouseCapture());
  tt::AdvanceClock(2000);
  EXPECT_EQ(updown->Position(), 24);
  EXPECT_EQ(reports.size(), 14u);
  for (const Report& r : reports) EXPECT_EQ(r.Button, btNext);
}

// Disabling while held stops the repeat; a disabled up-down ignores clicks.
TEST_F(UpDownFixture, DisabledDoesNotStep) {
  updown->SetPosition(10);
  tt::MouseDown(Centre(btPrev).X, Centre(btPrev).Y);
  EXPECT_EQ(updown->Position(), 9);
  updown->SetEnabled(false);
  EXPECT_FALSE(updown->ArrowPressed(btPrev));
  tt::AdvanceClock(1000);
  EXPECT_EQ(updown->Position(), 9);
  tt::MouseUp(Centre(btPrev).X, Centre(btPrev).Y);
  ClickArrow(btPrev);
  EXPECT_EQ(updown->Position(), 9);
}

// Horizontal: the left arrow is btPrev, the right one btNext.
TEST_F(UpDownFixture, HorizontalArrows) {
  updown->SetOrientation(udHorizontal);
  updown->SetBounds(30, 40, 32, 16);
  EXPECT_EQ(updown->ArrowRect(btPrev), (TRect{0, 0, 16, 16}));
  EXPECT_EQ(updown->ArrowRect(btNext), (TRect{16, 0, 32, 16}));
  updown->SetPosition(5);
  ClickArrow(btNext);
  ClickArrow(btPrev);
  ClickArrow(btPrev);
  EXPECT_EQ(reports, (std::vector<Report>{{btNext, 6}, {btPrev, 5}, {btPrev, 4}}));
}

// Raised arrows with black triangles scaled to the button (th rows, th*th pixels), sunken
// with the triangle one pixel down and right while pressed, embossed grey when disabled.
TEST_F(UpDownFixture, ArrowsOnScreen) {
  struct Shape {
    const char* Name;
    int W, H;
    TUDOrientation Orientation;
    TRect NextTriangle, PrevTriangle;
  };
  const Shape shapes[] = {
      // 16 x 12 halves: 4 rows, 7 wide, centred.
      {"16x24", 16, 24, udVertical, {4, 4, 11, 8}, {4, 16, 11, 20}},
      // The spin edit's 13 x 17: halves of 8 and 9 rows, 3-row arrows.
      {"13x17", 13, 17, udVertical, {4, 2, 9, 5}, {4, 11, 9, 14}},
      {"40x60", 40, 60, udVertical, {8, 9, 31, 21}, {8, 39, 31, 51}},
      // Horizontal 32 x 16: 16 x 16 halves, arrows 4 columns long.
      {"32x16 horizontal", 32, 16, udHorizontal, {22, 4, 26, 11}, {6, 4, 10, 11}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.Name);
    updown->SetOrientation(s.Orientation);
    updown->SetBounds(30, 40, s.W, s.H);
    updown->SetEnabled(true);
    tt::ProcessMessages();
    for (TUDBtnType arrow : {btNext, btPrev}) {
      SCOPED_TRACE(arrow == btNext ? "next" : "prev");
      const TRect r = updown->ArrowRect(arrow);
      const TRect expected = arrow == btNext ? s.NextTriangle : s.PrevTriangle;
      const int rows = std::min(expected.Width(), expected.Height());
      auto [box, count] = Find(r, kBlack);
      EXPECT_EQ(box, expected);
      EXPECT_EQ(count, rows * rows);
      EXPECT_EQ(Pixel(r.Left, r.Top), kLight);
      EXPECT_EQ(Pixel(r.Left + 1, r.Top + 1), kWhite);
      EXPECT_EQ(Pixel(r.Right - 1, r.Bottom - 1), kDark);
      EXPECT_EQ(Pixel(r.Right - 2, r.Bottom - 2), kShadow);
      EXPECT_EQ(Pixel(r.Left + 2, r.Top + 2), kFace);
    }
    // Pressed: only the held arrow changes.
    const TPoint p = Centre(btNext);
    tt::MouseDown(p.X, p.Y);
    tt::ProcessMessages();
    const TRect next = updown->ArrowRect(btNext);
    EXPECT_EQ(Pixel(next.Left, next.Top), kShadow);
    EXPECT_EQ(Pixel(next.Right - 1, next.Bottom - 1), kShadow);
    EXPECT_EQ(Find(next, kBlack).first, s.NextTriangle.Offset(1, 1));
    EXPECT_EQ(Find(updown->ArrowRect(btPrev), kBlack).first, s.PrevTriangle);
    tt::MouseUp(p.X, p.Y);
    // Disabled: no black left; the triangle in shadow over its highlight copy.
    updown->SetEnabled(false);
    tt::ProcessMessages();
    EXPECT_EQ(Find(updown->ClientRect(), kBlack).second, 0);
    const TRect face{next.Left + 2, next.Top + 2, next.Right - 2, next.Bottom - 2};
    EXPECT_EQ(Find(face, kShadow).first.Left, s.NextTriangle.Left);
    EXPECT_EQ(Pixel(s.NextTriangle.Left + 1, s.NextTriangle.Bottom), kWhite);
  }
}

// The arrows are kept as last drawn and copied while nothing they show changes: through a run of
// sizes, orientations, states and colours (and a press and release between steps) every frame
// equals that of a new up-down in the same state.
TEST_F(UpDownFixture, ArrowsMatchANewUpDownThroughEveryChange) {
  struct Step {
    int W, H;
    TUDOrientation Orientation;
    bool Enabled;
    TColor Color;
  };
  const Step steps[] = {
      {13, 17, udVertical, true, clBtnFace},    {13, 17, udVertical, true, clBtnFace},
      {13, 17, udVertical, false, clBtnFace},   {13, 17, udVertical, true, 0x00C0FF},
      {16, 24, udVertical, true, 0x00C0FF},     {32, 16, udHorizontal, true, clBtnFace},
      {32, 16, udHorizontal, false, clBtnFace}, {13, 17, udVertical, true, clBtnFace},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(i);
    updown->SetOrientation(s.Orientation);
    updown->SetBounds(30, 40, s.W, s.H);
    updown->SetEnabled(s.Enabled);
    updown->SetColor(s.Color);
    tt::ProcessMessages();
    if (i % 2 == 1) {
      const TPoint p = Centre(btNext);
      tt::MouseDown(p.X, p.Y);
      tt::ProcessMessages();
      tt::MouseUp(p.X, p.Y);
    }
    updown->Repaint();
    tt::ProcessMessages();
    auto* fresh = new TUpDown(form);
    fresh->SetParent(form);
    fresh->SetOrientation(s.Orientation);
    fresh->SetBounds(150, 40, s.W, s.H);
    fresh->SetEnabled(s.Enabled);
    fresh->SetColor(s.Color);
    tt::ProcessMessages();
    for (int y = 0; y < s.H; ++y)
      for (int x = 0; x < s.W; ++x)
        ASSERT_EQ(Pixel(x, y), tt::PixelAt(*fresh, x, y)) << "at " << x << "," << y;
    delete fresh;
    tt::ProcessMessages();
  }
}

}  // namespace

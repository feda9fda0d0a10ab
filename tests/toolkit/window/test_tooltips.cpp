// Tooltips: the hint after a rest on a control, with the classic look, hidden by moves, leaving
// and pressing, and shown only where ShowHint (or the parent's) says so.

#include <gtest/gtest.h>

#include "WindowFixtures.h"
#include "tk/controls/Panel.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using tt::PointerFixture;

struct Hints : PointerFixture {
  void SetUp() override {
    PointerFixture::SetUp();
    right->SetHint("Drop here");
    right->SetShowHint(true);
  }
  // The hint window sits 20 pixels below the pointer, left edge at the pointer.
  TPoint pointer = {};
  void RestOn(const TControl& c, int x, int y) {
    pointer = tt::ScreenPoint(c, x, y);
    tt::MouseMove(pointer.X, pointer.Y);
  }
  TColor HintPixel(int dx, int dy) {
    return app.Backend().ScreenPixel({pointer.X + dx, pointer.Y + 20 + dy});
  }
  bool HintShown() { return HintPixel(1, 1) == TColor(0xE1FFFF); }
};

TEST_F(Hints, ShowAfterARestWithTheClassicLook) {
  RestOn(*right, 20, 20);
  tt::AdvanceClock(499);
  EXPECT_FALSE(HintShown());
  tt::AdvanceClock(1);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(HintPixel(0, 0), TColor(0x000000));  // the 1-pixel black frame
  EXPECT_EQ(HintPixel(1, 0), TColor(0x000000));
  EXPECT_EQ(HintPixel(0, 1), TColor(0x000000));
  // Some text on it.
  bool ink = false;
  for (int x = 2; x < 50 && !ink; ++x)
    for (int y = 2; y < 14 && !ink; ++y) ink = HintPixel(x, y) == TColor(0x000000);
  EXPECT_TRUE(ink);
  tt::SavePng(*form, ::testing::TempDir() + "tk_hint.png");
  // Gone after 5 s, and not again while the pointer stays.
  tt::AdvanceClock(4999);
  EXPECT_TRUE(HintShown());
  tt::AdvanceClock(1);
  EXPECT_FALSE(HintShown());
  tt::AdvanceClock(3000);
  EXPECT_FALSE(HintShown());
}

TEST_F(Hints, MovesRestartTheRestAndLeavingOrPressingHidesIt) {
  RestOn(*right, 20, 20);
  tt::AdvanceClock(300);
  RestOn(*right, 22, 20);
  tt::AdvanceClock(300);
  EXPECT_FALSE(HintShown());  // the rest began again at the move
  tt::AdvanceClock(200);
  EXPECT_TRUE(HintShown());
  const TPoint shownAt = pointer;
  MoveTo(*left, 5, 5);
  pointer = shownAt;
  EXPECT_FALSE(HintShown());

  RestOn(*right, 20, 20);
  tt::AdvanceClock(500);
  ASSERT_TRUE(HintShown());
  tt::MouseDown(pointer.X, pointer.Y);
  tt::MouseUp(pointer.X, pointer.Y);
  EXPECT_FALSE(HintShown());
  tt::AdvanceClock(1000);
  EXPECT_FALSE(HintShown());  // a press ends it until the pointer leaves
}

TEST_F(Hints, FollowShowHintAndTheParent) {
  right->SetShowHint(false);
  RestOn(*right, 20, 20);
  tt::AdvanceClock(600);
  EXPECT_FALSE(HintShown());
  MoveTo(*left, 5, 5);
  // ParentShowHint: the form's setting decides.
  right->SetParentShowHint(true);
  EXPECT_FALSE(right->ShowHint());
  form->SetShowHint(true);
  EXPECT_TRUE(right->ShowHint());
  RestOn(*right, 20, 20);
  tt::AdvanceClock(500);
  EXPECT_TRUE(HintShown());
  // Freed while its hint shows: the hint goes with it.
  delete right;
  right = nullptr;
  tt::ProcessMessages();
  EXPECT_FALSE(HintShown());
  tt::AdvanceClock(6000);
}

}  // namespace

// Timers on the headless clock: WM_TIMER at the interval, none after KillTimer, none for a
// destroyed window.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"
#include "tk/window/Timer.h"
#include "tk/window/Window.h"
#include "tk/window/WindowContext.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

class TTimerLog : public TForm {
 public:
  using TForm::TForm;
  std::vector<std::uintptr_t> Ids;
  std::vector<std::uint64_t> Times;

  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_TIMER) {
      Ids.push_back(m.WParam);
      Times.push_back(Application->Backend().TickCount());
      return;
    }
    TForm::Dispatch(m);
  }
};

struct Timers : ::testing::Test {
  tt::HeadlessApp app;
  TTimerLog* form = new TTimerLog(Application);
  HWND handle = form->Handle();
};

TEST_F(Timers, FireAtTheInterval) {
  ASSERT_TRUE(SetTimer(handle, 7, 100));
  tt::AdvanceClock(99);
  EXPECT_TRUE(form->Ids.empty());
  tt::AdvanceClock(1);
  EXPECT_EQ(form->Times, (std::vector<std::uint64_t>{100}));
  // One long advance: each interval fires in its turn.
  tt::AdvanceClock(350);
  EXPECT_EQ(form->Times, (std::vector<std::uint64_t>{100, 200, 300, 400}));
  EXPECT_EQ(form->Ids, (std::vector<std::uintptr_t>{7, 7, 7, 7}));
}

TEST_F(Timers, TwoTimersInterleaveByDueTime) {
  SetTimer(handle, 1, 30);
  SetTimer(handle, 2, 50);
  tt::AdvanceClock(100);
  EXPECT_EQ(form->Ids, (std::vector<std::uintptr_t>{1, 2, 1, 1, 2}));
  EXPECT_EQ(form->Times, (std::vector<std::uint64_t>{30, 50, 60, 90, 100}));
}

TEST_F(Timers, SettingAgainRestartsWithTheNewInterval) {
  SetTimer(handle, 1, 100);
  tt::AdvanceClock(60);
  SetTimer(handle, 1, 10);
  tt::AdvanceClock(25);
  EXPECT_EQ(form->Times, (std::vector<std::uint64_t>{70, 80}));
}

TEST_F(Timers, StopOnKillTimer) {
  SetTimer(handle, 1, 10);
  tt::AdvanceClock(10);
  ASSERT_EQ(form->Ids.size(), 1u);
  EXPECT_TRUE(KillTimer(handle, 1));
  EXPECT_FALSE(KillTimer(handle, 1));
  tt::AdvanceClock(100);
  EXPECT_EQ(form->Ids.size(), 1u);
}

TEST_F(Timers, DroppedForADestroyedWindow) {
  SetTimer(handle, 1, 10);
  delete form;
  tt::AdvanceClock(100);  // would deliver to a freed control if the timer survived
  EXPECT_FALSE(KillTimer(handle, 1));
  EXPECT_FALSE(SetTimer(handle, 1, 10));
}

TEST_F(Timers, ALoopThatFellBehindPostsOneMessage) {
  SetTimer(handle, 1, 10);
  // The clock jumps without the loop running (a busy handler): one WM_TIMER, not a burst.
  app.Backend().AdvanceClock(95);
  tt::ProcessMessages();
  EXPECT_EQ(form->Times, (std::vector<std::uint64_t>{95}));
  tt::AdvanceClock(10);
  EXPECT_EQ(form->Times, (std::vector<std::uint64_t>{95, 105}));
}

// Guards against a TTimer that outlives its application and then trusts (or compares) the
// pointer to the window system it was registered with: started again under the next application
// it ticks there, and it may be stopped and freed with no application at all.
TEST(TTimerAcrossApplications, RegistersAgainWithTheNextApplication) {
  int ticks = 0;
  auto timer = std::make_unique<TTimer>([&ticks] { ++ticks; });
  {
    tt::HeadlessApp first;
    timer->Start(10);
    tt::AdvanceClock(10);
    EXPECT_EQ(ticks, 1);
  }
  timer->Stop();
  {
    tt::HeadlessApp second;
    timer->Start(10);
    tt::AdvanceClock(10);
    EXPECT_EQ(ticks, 2);
  }
  timer.reset();
  EXPECT_EQ(ticks, 2);
}

// Two window systems at once (a second context made while the first runs): a timer stays with the
// one it registered with while that lives, so stopping or freeing it leaves nothing ticking there.
TEST(TTimerAcrossApplications, StaysWithTheWindowSystemItRegisteredWith) {
  THeadlessBackend firstBackend;
  THeadlessBackend secondBackend;
  TWindowContext first(firstBackend);
  int ticks = 0;
  auto timer = std::make_unique<TTimer>([&ticks] { ++ticks; });
  timer->Start(10);
  TWindowContext second(secondBackend);
  timer->Start(10);
  auto tick = [](THeadlessBackend& backend, TWindowContext& context) {
    backend.AdvanceClock(10);
    context.DeliverPosted();
  };
  tick(firstBackend, first);
  EXPECT_EQ(ticks, 1);
  tick(secondBackend, second);
  EXPECT_EQ(ticks, 1);
  timer->Stop();
  tick(firstBackend, first);
  EXPECT_EQ(ticks, 1);
  timer->Start(10);
  timer.reset();
  tick(firstBackend, first);
  EXPECT_EQ(ticks, 1);
}

TEST(TimersWithoutApplication, AreRefused) {
  EXPECT_FALSE(SetTimer(2, 1, 10));
  EXPECT_FALSE(KillTimer(2, 1));
}

}  // namespace

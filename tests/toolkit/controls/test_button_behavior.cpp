// The shared push-button behaviour through real input: pressed while held over it, released
// while the pointer is away, clicked on release over it, auto-repeat on the headless clock; and
// CM_MOUSEENTER/CM_MOUSELEAVE for the control under the pointer.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tk/app/Application.h"
#include "tk/controls/ButtonBehavior.h"
#include "tk/controls/CustomControl.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

class TProbeButton : public TCustomControl {
 public:
  explicit TProbeButton(TComponent* owner, std::function<bool(TPoint)> contains = {})
      : TCustomControl(owner), Behavior(std::move(contains)) {
    Behavior.OnChange = [this] { Log.push_back(Behavior.Pressed() ? "down" : "up"); };
    Behavior.OnPush = [this] { ++Pushes; };
    Behavior.OnClick = [this] { ++Clicks; };
  }
  TButtonBehavior Behavior;
  std::vector<std::string> Log;
  std::vector<std::string> HoverLog;
  int Pushes = 0;
  int Clicks = 0;

  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER) HoverLog.push_back(Name() + " enter");
    if (m.Msg == CM_MOUSELEAVE) HoverLog.push_back(Name() + " leave");
    Behavior.Handle(m, *this);
    TCustomControl::Dispatch(m);
  }
};

struct ButtonFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TProbeButton* button = new TProbeButton(form);
  TProbeButton* other = new TProbeButton(form);

  ButtonFixture() {
    form->SetBounds(100, 100, 300, 200);
    button->SetName("button");
    button->SetParent(form);
    button->SetBounds(10, 10, 40, 20);
    other->SetName("other");
    other->SetParent(form);
    other->SetBounds(60, 10, 40, 20);
    form->Show();
    tt::ProcessMessages();
  }
  TPoint On(int x = 5, int y = 5) const { return tt::ScreenPoint(*button, x, y); }
  TPoint Off() const { return tt::ScreenPoint(*button, 45, 5); }  // just right of it
};

using ButtonBehavior = ButtonFixture;

TEST_F(ButtonBehavior, PressedWhileHeldOverItClickedOnReleaseOverIt) {
  tt::MouseDown(On().X, On().Y);
  EXPECT_TRUE(button->Behavior.Pressed());
  EXPECT_EQ(button->Pushes, 1);
  tt::MouseMove(Off().X, Off().Y, {ssLeft});
  EXPECT_FALSE(button->Behavior.Pressed());
  EXPECT_TRUE(button->Behavior.Held());
  tt::MouseMove(On(39, 19).X, On(39, 19).Y, {ssLeft});
  EXPECT_TRUE(button->Behavior.Pressed());
  tt::MouseUp(On(39, 19).X, On(39, 19).Y);
  EXPECT_FALSE(button->Behavior.Held());
  EXPECT_EQ(button->Log, (std::vector<std::string>{"down", "up", "down", "up"}));
  EXPECT_EQ(button->Clicks, 1);
  EXPECT_EQ(button->Pushes, 1);  // no auto-repeat asked for
}

TEST_F(ButtonBehavior, ReleaseAwayFromItDoesNotClick) {
  tt::MouseDown(On().X, On().Y);
  tt::MouseMove(Off().X, Off().Y, {ssLeft});
  tt::MouseUp(Off().X, Off().Y);
  EXPECT_EQ(button->Clicks, 0);
  EXPECT_FALSE(button->Behavior.Held());
  EXPECT_EQ(button->Log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonBehavior, LosingTheCaptureOrBeingDisabledCancels) {
  tt::MouseDown(On().X, On().Y);
  button->SetEnabled(false);
  EXPECT_FALSE(button->Behavior.Held());
  button->SetEnabled(true);
  tt::MouseUp(On().X, On().Y);
  EXPECT_EQ(button->Clicks, 0);

  tt::MouseDown(On().X, On().Y);
  other->SetMouseCapture(true);
  EXPECT_FALSE(button->Behavior.Held());
  tt::MouseUp(On().X, On().Y);
  EXPECT_EQ(button->Clicks, 0);
}

TEST_F(ButtonBehavior, AutoRepeatsWhileHeldOverIt) {
  button->Behavior.SetAutoRepeat(true);  // 400 ms, then every 50 ms
  tt::MouseDown(On().X, On().Y);
  EXPECT_EQ(button->Pushes, 1);
  tt::AdvanceClock(399);
  EXPECT_EQ(button->Pushes, 1);
  tt::AdvanceClock(1);
  EXPECT_EQ(button->Pushes, 2);
  tt::AdvanceClock(49);
  EXPECT_EQ(button->Pushes, 2);
  tt::AdvanceClock(101);  // 450, 500, 550
  EXPECT_EQ(button->Pushes, 5);
  // Away from it the repeat waits; back over it, it resumes.
  tt::MouseMove(Off().X, Off().Y, {ssLeft});
  tt::AdvanceClock(200);
  EXPECT_EQ(button->Pushes, 5);
  tt::MouseMove(On().X, On().Y, {ssLeft});
  tt::AdvanceClock(50);
  EXPECT_EQ(button->Pushes, 6);
  tt::MouseUp(On().X, On().Y);
  tt::AdvanceClock(1000);
  EXPECT_EQ(button->Pushes, 6);
  EXPECT_EQ(button->Clicks, 1);
}

TEST_F(ButtonBehavior, ARepeatingButtonFreedWhileHeldStopsRepeating) {
  button->Behavior.SetAutoRepeat(true);
  const TPoint on = On();
  tt::MouseDown(on.X, on.Y);
  delete button;
  button = nullptr;
  tt::AdvanceClock(1000);  // a tick for the freed button would touch freed memory (ASan)
  tt::MouseUp(on.X, on.Y);
  EXPECT_EQ(other->Pushes, 0);
}

// Guards against a repeat that outlived its press: the push handler threw, so the press never
// took the capture; the pointer left, the release went elsewhere, and the button kept pushing
// every 50 ms.
TEST_F(ButtonBehavior, ARepeatStopsWhenAHandlerThrowsDuringThePress) {
  std::vector<std::string> errors;
  Application->SetOnException(
      [&errors](TObject*, const std::exception& e) { errors.push_back(e.what()); });
  button->Behavior.SetAutoRepeat(true);
  button->Behavior.OnPush = [this] {
    if (++button->Pushes == 1) throw std::runtime_error("rejected");
  };
  tt::MouseDown(On().X, On().Y);
  EXPECT_EQ(errors, std::vector<std::string>{"rejected"});
  EXPECT_EQ(GetCaptureControl(), nullptr);
  tt::MouseMove(Off().X, Off().Y, {ssLeft});
  tt::MouseUp(Off().X, Off().Y);
  tt::AdvanceClock(2000);
  EXPECT_EQ(button->Pushes, 1);
  EXPECT_FALSE(button->Behavior.Held());
  EXPECT_FALSE(button->Behavior.Pressed());
  EXPECT_EQ(errors.size(), 1u);
  // The next press works as ever.
  tt::MouseDown(On().X, On().Y);
  tt::AdvanceClock(400);
  EXPECT_EQ(button->Pushes, 3);
  tt::MouseUp(On().X, On().Y);
}

TEST_F(ButtonBehavior, AreaCanBePartOfTheControl) {
  // The upper half only, like one arrow of an up-down.
  auto* arrow = new TProbeButton(form, [](TPoint p) { return p.Y < 10; });
  arrow->SetParent(form);
  arrow->SetBounds(10, 50, 20, 20);
  const TPoint lower = tt::ScreenPoint(*arrow, 5, 15);
  const TPoint upper = tt::ScreenPoint(*arrow, 5, 5);
  tt::MouseDown(lower.X, lower.Y);
  EXPECT_FALSE(arrow->Behavior.Held());
  tt::MouseUp(lower.X, lower.Y);
  tt::MouseDown(upper.X, upper.Y);
  EXPECT_TRUE(arrow->Behavior.Pressed());
  tt::MouseMove(lower.X, lower.Y, {ssLeft});  // still on the control, off the arrow
  EXPECT_FALSE(arrow->Behavior.Pressed());
  tt::MouseUp(lower.X, lower.Y);
  EXPECT_EQ(arrow->Pushes, 1);
  EXPECT_EQ(arrow->Clicks, 0);
}

TEST_F(ButtonFixture, MouseEnterAndLeaveGoToTheControlUnderThePointer) {
  tt::MouseMove(On().X, On().Y);
  EXPECT_TRUE(button->Behavior.Hot());
  const TPoint o = tt::ScreenPoint(*other, 5, 5);
  tt::MouseMove(o.X, o.Y);
  tt::MouseMove(o.X + 1, o.Y);  // within the same control: nothing new
  tt::MouseMove(10, 10);        // off every window
  EXPECT_FALSE(button->Behavior.Hot());
  EXPECT_EQ(button->HoverLog, (std::vector<std::string>{"button enter", "button leave"}));
  EXPECT_EQ(other->HoverLog, (std::vector<std::string>{"other enter", "other leave"}));
}

}  // namespace

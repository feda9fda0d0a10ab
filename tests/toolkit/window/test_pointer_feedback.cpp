// What the pointer shows and starts: the cursor of the control under it, tooltips after a rest,
// and the in-application drag (accept, drop, cancel).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

struct PointerFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TPanel* left = new TPanel(form);
  TPanel* right = new TPanel(form);
  TCustomEdit* edit = new TCustomEdit(form);

  void SetUp() override {
    form->SetBounds(100, 100, 400, 300);
    for (TPanel* p : {left, right}) p->SetParent(form);
    left->SetBounds(10, 10, 100, 100);
    right->SetBounds(200, 10, 100, 100);
    edit->SetParent(form);
    edit->SetBounds(10, 150, 150, 21);
    form->Show();
    tt::ProcessMessages();
  }
  void MoveTo(const TControl& c, int x, int y) {
    const TPoint p = tt::ScreenPoint(c, x, y);
    tt::MouseMove(p.X, p.Y);
  }
  TCursor Shown() { return app.Backend().Cursor(); }
};

// --- Cursor

using Cursor = PointerFixture;

TEST_F(Cursor, IsTheShapeOfTheControlUnderThePointer) {
  right->SetCursor(crHandPoint);
  MoveTo(*edit, 5, 5);
  EXPECT_EQ(Shown(), crIBeam);  // an edit's own default
  MoveTo(*right, 5, 5);
  EXPECT_EQ(Shown(), crHandPoint);
  MoveTo(*left, 5, 5);
  EXPECT_EQ(Shown(), crDefault);
  // A child with the default shape shows its parent's.
  left->SetCursor(crSizeWE);
  auto* inner = new TPanel(form);
  inner->SetParent(left);
  inner->SetBounds(10, 10, 30, 30);
  MoveTo(*inner, 5, 5);
  EXPECT_EQ(Shown(), crSizeWE);
}

// --- Hints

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

// --- Drag

struct DragLog : PointerFixture {
  std::vector<std::string> Log;
  bool AcceptOnRight = true;
  void SetUp() override {
    PointerFixture::SetUp();
    left->SetDragMode(dmAutomatic);
    right->SetOnDragOver(
        [this](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
          Log.push_back(std::string(state == dsDragEnter   ? "enter"
                                    : state == dsDragLeave ? "leave"
                                                           : "move") +
                        (source == left ? " left " : " ? ") + std::to_string(x) + "," +
                        std::to_string(y));
          accept = AcceptOnRight;
        });
    right->SetOnDragDrop([this](TObject*, TObject* source, int x, int y) {
      Log.push_back(std::string("drop") + (source == left ? " left " : " ? ") + std::to_string(x) +
                    "," + std::to_string(y));
    });
    left->SetOnEndDrag([this](TObject*, TObject* target, int x, int y) {
      Log.push_back(std::string("end ") +
                    (target == nullptr ? "none "
                     : target == right ? "right "
                                       : "other ") +
                    std::to_string(x) + "," + std::to_string(y));
    });
  }
  void Press(const TControl& c, int x, int y) {
    const TPoint p = tt::ScreenPoint(c, x, y);
    tt::MouseDown(p.X, p.Y);
  }
  void Release(const TControl& c, int x, int y) {
    const TPoint p = tt::ScreenPoint(c, x, y);
    tt::MouseUp(p.X, p.Y);
  }
};

using Drag = DragLog;

TEST_F(Drag, AutomaticStartsAfterFivePixelsAndDropsOnAnAcceptingTarget) {
  int clicks = 0;
  left->SetOnClick([&clicks](TObject*) { ++clicks; });
  Press(*left, 50, 50);
  MoveTo(*left, 54, 50);
  EXPECT_EQ(Shown(), crDefault);  // still a press
  MoveTo(*left, 55, 50);
  EXPECT_TRUE(left->Dragging());
  EXPECT_EQ(Shown(), crNo);  // over itself, which accepts nothing
  MoveTo(*right, 10, 20);
  EXPECT_EQ(Shown(), crDrag);
  MoveTo(*right, 12, 22);
  Release(*right, 12, 22);
  EXPECT_EQ(Log, (std::vector<std::string>{"enter left 10,20", "move left 12,22", "move left 12,22",
                                           "drop left 12,22", "end right 12,22"}));
  EXPECT_FALSE(left->Dragging());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  // A press released within the threshold is a click, not a drag.
  Log.clear();
  Press(*left, 50, 50);
  MoveTo(*left, 52, 51);
  Release(*left, 52, 51);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Log.empty());
}

TEST_F(Drag, RefusedReleasedOffOrEscapedEndsWithNoTarget) {
  AcceptOnRight = false;
  left->BeginDrag(true);
  MoveTo(*right, 10, 20);
  EXPECT_EQ(Shown(), crNo);
  Release(*right, 10, 20);
  EXPECT_EQ(Log.back(), "end none 0,0");
  EXPECT_EQ(Log[Log.size() - 2], "leave left 10,20");

  AcceptOnRight = true;
  Log.clear();
  Press(*left, 50, 50);
  MoveTo(*right, 10, 20);
  EXPECT_EQ(Shown(), crDrag);
  tt::KeyPress(VK_ESCAPE);
  EXPECT_EQ(Log,
            (std::vector<std::string>{"enter left 10,20", "leave left 10,20", "end none 0,0"}));
  EXPECT_FALSE(left->Dragging());
  MoveTo(*left, 5, 5);
  EXPECT_EQ(Shown(), crDefault);
}

TEST_F(Drag, ATargetFreedByItsDropIsNotReportedToTheSource) {
  right->SetOnDragDrop([this](TObject*, TObject*, int, int) {
    // Nothing of this handler is touched after the delete (it goes with the control).
    TPanel* doomed = std::exchange(right, nullptr);
    delete doomed;
  });
  Press(*left, 50, 50);
  MoveTo(*right, 10, 20);
  Release(*right, 10, 20);
  EXPECT_EQ(Log.back(), "end none 0,0");
}

// Guards against a control that kept the capture after a drag: code gave it the capture during
// the drag, the release ended the drag without reaching it, and the next click on a third
// control went to it.
TEST_F(Drag, TheReleaseEndsACaptureCodeMovedDuringTheDrag) {
  int edited = 0;
  edit->SetOnMouseDown([&edited](TObject*, TMouseButton, TShiftState, int, int) { ++edited; });
  Press(*left, 50, 50);
  MoveTo(*right, 10, 20);
  ASSERT_TRUE(left->Dragging());
  right->SetMouseCapture(true);
  Release(*right, 12, 22);
  EXPECT_FALSE(left->Dragging());
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(Log.back(), "end right 12,22");
  const TPoint p = tt::ScreenPoint(*edit, 5, 5);
  tt::Click(p.X, p.Y);
  EXPECT_EQ(edited, 1);
  EXPECT_TRUE(edit->Focused());
}

}  // namespace

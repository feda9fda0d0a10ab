// The in-application drag: started after five pixels, accepted or refused by the controls under
// the pointer, dropped, released off or escaped, and a target freed by its drop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixtures.h"
#include "tk/controls/Panel.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using tt::PointerFixture;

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

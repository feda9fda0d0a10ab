// The queue: posted messages arrive after the handler that posted them, never to a window that is
// gone, and a posted message's failing handler does not stop the queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixtures.h"
#include "tk/controls/CustomEdit.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using MessageSemantics = tt::MessageFixture;
using ToolkitRobustness = tt::RobustnessFixture;

// Guards against posted messages delivered synchronously, or to a window that is gone.
TEST_F(MessageSemantics, PostedMessagesArriveAfterTheHandlerAndNotToDestroyedWindows) {
  ASSERT_TRUE(PostMessage(edit->Handle(), WM_USER + 1, 0, 0));
  EXPECT_TRUE(edit->Log.empty());
  tt::ProcessMessages();
  EXPECT_EQ(edit->Log.size(), 1u);

  const HWND gone = second->Handle();
  ASSERT_TRUE(PostMessage(gone, WM_USER + 1, 0, 0));
  delete second;
  second = nullptr;
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(PostMessage(gone, WM_USER + 1, 0, 0));
  tt::ProcessMessages();  // must not touch the freed control
  EXPECT_EQ(edit->Log.size(), 1u);
}

// Guards against a message loop that stops at a failing handler of a posted message.
TEST_F(ToolkitRobustness, PostedMessageHandlerExceptionIsCaughtAndTheQueueGoesOn) {
  class TThrowing : public TCustomEdit {
   public:
    using TCustomEdit::TCustomEdit;
    int Seen = 0;
    void Dispatch(TMessage& m) override {
      if (m.Msg == WM_USER + 7) {
        ++Seen;
        throw EWindowError("posted");
      }
      TCustomEdit::Dispatch(m);
    }
  };
  auto* t = new TThrowing(form);
  t->SetParent(form);
  PostMessage(t->Handle(), WM_USER + 7, 0, 0);
  PostMessage(t->Handle(), WM_USER + 7, 0, 0);
  EXPECT_NO_THROW(tt::ProcessMessages());
  EXPECT_EQ(t->Seen, 2);
  EXPECT_EQ(errors, (std::vector<std::string>{"posted", "posted"}));
}

}  // namespace

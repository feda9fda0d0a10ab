// How controls reach the window system: through their top-level parent, which learns it when its
// handle is made and keeps it until that window system goes; a control that leaves its parent
// keeps it as a root of its own, so the window system still hears when it goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RecordingSink.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Label.h"
#include "tk/testing/Testing.h"
#include "tk/window/ScreenShot.h"
#include "tk/window/Window.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

// Handle numbers start afresh with each application: a form kept from an earlier one holds a
// number that may name a window of the running one. Freeing that form must leave it alone.
TEST(WindowSystemOfAControl, AFormThatOutlivesItsApplicationLeavesTheNextOnesWindowsAlone) {
  std::unique_ptr<TForm> kept;
  HWND keptHandle = 0;
  {
    tt::HeadlessApp first;
    kept = std::make_unique<TForm>(nullptr);
    keptHandle = kept->Handle();
  }
  tt::HeadlessApp second;
  auto* form = new TForm(Application);
  const HWND handle = form->Handle();
  ASSERT_EQ(handle, keptHandle);
  kept->Invalidate();
  EXPECT_EQ(ScreenShot(*kept).Width(), 0);
  kept.reset();
  EXPECT_EQ(FindControl(handle), form);
  EXPECT_TRUE(IsWindow(handle));
}

// A control that leaves its window is no longer reached through it, yet the window system may
// still know it (the accessibility bridge does): when it is freed later, the bridge hears it.
TEST(WindowSystemOfAControl, AControlFreedAfterLeavingItsParentIsReportedGone) {
  struct Case {
    const char* name;
    bool windowed;
  };
  for (const Case c : {Case{"plain control", false}, Case{"windowed control", true}}) {
    SCOPED_TRACE(c.name);
    tt::HeadlessApp app;
    tt::TRecordingSink sink;
    Application->WindowContext().SetAccessibleSink(&sink);
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 200, 100);
    TControl* control = c.windowed ? static_cast<TControl*>(new TCustomEdit(nullptr))
                                   : static_cast<TControl*>(new TLabel(nullptr));
    control->SetParent(form);
    form->Show();
    tt::ProcessMessages();
    control->SetParent(nullptr);
    EXPECT_TRUE(sink.Gone.empty());
    delete control;
    EXPECT_NE(std::find(sink.Gone.begin(), sink.Gone.end(), control), sink.Gone.end());
    Application->WindowContext().SetAccessibleSink(nullptr);
  }
}

// A control tree that never had a handle belongs to no window system: the window system's
// records are not touched when its controls go.
TEST(WindowSystemOfAControl, AControlOfATreeWithoutAHandleIsNotReported) {
  tt::HeadlessApp app;
  tt::TRecordingSink sink;
  Application->WindowContext().SetAccessibleSink(&sink);
  {
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
  }
  EXPECT_TRUE(sink.Gone.empty());
  Application->WindowContext().SetAccessibleSink(nullptr);
}

}  // namespace

// The windowed control: windows created only when shown, and the tab list without freed children.

#include <gtest/gtest.h>

#include "WindowFixtures.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using ToolkitRobustness = tt::RobustnessFixture;

// Guards against layout queries that create windows before the form is shown.
TEST(HandleCreation, ReadingGeometryOfAHiddenFormCreatesNoWindows) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  auto* edit = new TCustomEdit(form);
  edit->SetParent(form);
  EXPECT_EQ(edit->ClientWidth(), edit->Width() - 4);  // the two-pixel client edge on each side
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(edit->HandleAllocated());
  form->Show();
  EXPECT_TRUE(edit->HandleAllocated());
}

// Guards against a freed windowed control staying in its parent's tab list (Tab read it).
TEST_F(ToolkitRobustness, TabAfterFreeingAWindowedChildSkipsIt) {
  a->SetFocus();
  delete b;
  tt::KeyPress(VK_TAB);
  EXPECT_TRUE(c->Focused());
  tt::KeyPress(VK_TAB);
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(panel->ControlCount(), 1);
}

}  // namespace

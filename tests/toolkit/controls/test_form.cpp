// The form's active control: the one focused control each form keeps, refused where it cannot
// take the focus, forgotten when freed or moved away, and focused by the first frame of a shown
// form.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WindowFixtures.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using Activation = tt::ActivationFixture;
using ToolkitRobustness = tt::RobustnessFixture;

// Guards against an active control recorded on a showing form that cannot have the focus, or
// recorded on a form it is not on: the record and the focus would disagree.
TEST_F(Activation, SetActiveControlRaisesForAControlThatCannotTakeTheFocus) {
  auto* other = new TCustomEdit(formA);
  other->SetParent(formA);
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const std::vector<Case> cases = {
      {"disabled", [&] { other->SetEnabled(false); }},
      {"hidden", [&] { other->SetVisible(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    other->SetEnabled(true);
    other->SetVisible(true);
    c.spoil();
    EXPECT_THROW(formA->SetActiveControl(other), EWindowError);
    EXPECT_EQ(formA->ActiveControl(), editA);
    EXPECT_TRUE(editA->Focused());
  }
  // A control of another form, also a hidden one.
  EXPECT_THROW(formA->SetActiveControl(editB), EWindowError);
  EXPECT_EQ(formA->ActiveControl(), editA);
  EXPECT_EQ(formB->ActiveControl(), nullptr);
}

// Guards against a hidden form that refuses an active control it cannot focus yet: it is
// recorded, and focused when the form is shown.
TEST_F(Activation, HiddenFormRecordsItsActiveControlAndFocusesItWhenShown) {
  auto* first = new TCustomEdit(formB);
  first->SetParent(formB);
  first->SetTabOrder(0);
  editB->SetEnabled(false);
  formB->SetActiveControl(editB);
  EXPECT_EQ(formB->ActiveControl(), editB);
  EXPECT_TRUE(editA->Focused());
  editB->SetEnabled(true);
  formB->Show();
  tt::ProcessMessages();
  EXPECT_TRUE(editB->Focused());
}

// Guards against clearing the active control of the focused form while its control keeps the
// focus: the focus goes to the form itself, and the control exits.
TEST_F(Activation, ClearingTheActiveControlOfTheFocusedFormFocusesTheForm) {
  log.clear();
  formA->SetActiveControl(nullptr);
  EXPECT_EQ(formA->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), formA->Handle());
  EXPECT_FALSE(editA->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"A exit"}));
}

// Guards against a form that remembers a freed control as its active control and focuses it
// again when shown.
TEST_F(ToolkitRobustness, FreedFocusedControlIsNoLongerTheFormsActiveControl) {
  b->SetFocus();
  ASSERT_EQ(form->ActiveControl(), b);
  delete b;
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), HWND{0});
  form->Hide();
  form->Show();
  tt::ProcessMessages();
  EXPECT_TRUE(a->Focused());
}

// Guards against a form that keeps, as its active control, a control whose parent was moved to
// another form (the control lives on, so no free notification reaches the first form).
TEST_F(ToolkitRobustness, ActiveControlMovedToAnotherFormIsForgotten) {
  a->SetFocus();
  ASSERT_EQ(form->ActiveControl(), a);
  auto* other = new TForm(Application);
  panel->SetParent(other);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(other->ActiveControl(), nullptr);
  c->SetFocus();
  EXPECT_EQ(form->ActiveControl(), c);
  // A focus change inside one form is not recorded by another.
  EXPECT_EQ(other->ActiveControl(), nullptr);
}

// Guards against a window whose first frame shows no focus and changes right after it appears.
TEST(FirstFrame, AlreadyShowsTheFocusedEditsSelection) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  auto* edit = new TCustomEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 120, 21);
  edit->SetText("selected");
  form->Show();  // no message processing: only what showing itself presented
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 8);
  EXPECT_EQ(tt::PixelAt(*edit, 3, 3), ColorToRGB(clHighlight));
}

}  // namespace

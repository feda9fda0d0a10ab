// Modal forms on the headless screen: ShowModal's own loop ends with a button's ModalResult, Close
// or the form's end, with the other forms disabled meanwhile.

#include <gtest/gtest.h>

#include "ModalFixture.h"
#include "tk/controls/Button.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using ModalFixture = tt::ModalFixture;

// Values read inside the step show the state while the loop runs; the expectations after RunModal
// returns show it once the loop has ended.
TEST_F(ModalFixture, ButtonsEndTheLoopWithTheirResultOthersDisabledMeanwhile) {
  bool mainEnabledInside = true;
  bool dialogFocused = false;
  const std::int32_t result = RunModal({[&] {
    mainEnabledInside = mainForm->Enabled();
    dialogFocused = ok->Focused();
    tt::KeyPress(VK_RETURN);
  }});
  EXPECT_EQ(result, mrOk);
  EXPECT_FALSE(mainEnabledInside);
  EXPECT_TRUE(dialogFocused);
  EXPECT_TRUE(mainForm->Enabled());
  EXPECT_FALSE(dialog->Visible());
  // Once the loop ends, the dialog is hidden and the focus is back on the main form's edit.
  EXPECT_TRUE(mainEdit->Focused());
  // Shown again, Escape answers with the Cancel button.
  EXPECT_EQ(RunModal({[] { tt::KeyPress(VK_ESCAPE); }}), mrCancel);
}

TEST_F(ModalFixture, CloseAnswersCancelAndOnCloseCanRefuse) {
  int closes = 0;
  dialog->SetOnClose([&](TObject*, TCloseAction& action) {
    // Only the first close is refused, so the Close() step leaves the dialog open and the posted
    // WM_CLOSE ends the loop: closes reaches 2 and the answer is mrCancel.
    if (++closes == 1) action = caNone;
  });
  bool stillOpen = false;
  const std::int32_t result = RunModal({[&] { dialog->Close(); },
                                        [&] {
                                          stillOpen = dialog->Visible();
                                          PostMessage(dialog->Handle(), WM_CLOSE);
                                        }});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(result, mrCancel);
}

TEST_F(ModalFixture, FreedInsideTheLoopAnswersCancelAndReenablesTheOthers) {
  // Freeing the dialog inside its own loop still ends it with mrCancel and enables the main form
  // again.
  const std::int32_t result = RunModal({[&] { delete dialog; }});
  EXPECT_EQ(result, mrCancel);
  EXPECT_TRUE(mainForm->Enabled());
}

TEST_F(ModalFixture, AVisibleFormCannotBeShownModally) {
  // The main form is already shown, so ShowModal throws, and the main form stays enabled.
  EXPECT_THROW(mainForm->ShowModal(), EWindowError);
  EXPECT_TRUE(mainForm->Enabled());
}

}  // namespace

// Modal forms and message boxes on the headless screen: ShowModal's own loop ends with a button's
// ModalResult, Close or the form's end, with the other forms disabled meanwhile; the message box
// shows the classic buttons for its flags and answers the keyboard with the classic IDs.

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "tk/controls/Button.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/MessageDialog.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

// Runs its steps one per posted message, so that they happen inside a modal loop, as a user's
// input would.
class TScript : public TWinControl {
 public:
  using TWinControl::TWinControl;
  // Consumed from the front, one step per WM_USER; a test may replace the whole deque before
  // calling Start.
  std::deque<std::function<void()>> Steps;
  // Posts instead of calling, so the step runs only when some message loop, such as ShowModal's,
  // dispatches it.
  void Start() { PostMessage(Handle(), WM_USER); }
  void Dispatch(TMessage& message) override {
    // Every other message keeps the control's normal handling; a WM_USER with no steps left is
    // dropped.
    if (message.Msg != WM_USER) return TWinControl::Dispatch(message);
    if (Steps.empty()) return;
    // The step is taken out and popped before it runs, so a step that reassigns Steps does not
    // destroy the function being executed.
    auto step = std::move(Steps.front());
    Steps.pop_front();
    // Posting the next WM_USER before this step runs puts it ahead of any message the step posts;
    // a modal loop still open after the step then dispatches it, as the Close test's second step
    // needs.
    if (!Steps.empty()) Start();
    step();
  }
};

struct ModalFixture : ::testing::Test {
  tt::HeadlessApp app;
  // Members initialise in declaration order: app comes first, before any initializer uses
  // Application, and each form precedes the controls that take it as owner.
  TForm* mainForm = new TForm(Application);
  TEdit* mainEdit = new TEdit(mainForm);
  // The script sits on the main form, not the dialog, so it outlives the dialog that one test
  // deletes mid-loop.
  TScript* script = new TScript(mainForm);
  TForm* dialog = new TForm(Application);
  TButton* ok = new TButton(dialog);
  TButton* cancel = new TButton(dialog);

  ModalFixture() {
    mainForm->SetBounds(50, 50, 300, 200);
    mainEdit->SetParent(mainForm);
    script->SetParent(mainForm);
    script->SetBounds(0, 100, 1, 1);
    dialog->SetBounds(100, 100, 250, 120);
    ok->SetParent(dialog);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    // Enter on the Default button ends the loop with mrOk; Escape on the Cancel button ends it
    // with mrCancel.
    ok->SetModalResult(mrOk);
    cancel->SetParent(dialog);
    cancel->SetLeft(90);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // The main form is shown and settled before any test, giving ShowModal another form to disable
    // and later to hand the focus back to mainEdit.
    mainForm->Show();
    tt::ProcessMessages();
  }
  // Queues the steps and shows the dialog modally.
  std::int32_t RunModal(std::deque<std::function<void()>> steps) {
    script->Steps = std::move(steps);
    // Posted before ShowModal because ShowModal does not return until its loop ends; that loop
    // dispatches the first step.
    script->Start();
    return dialog->ShowModal();
  }
};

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
  EXPECT_TRUE(mainEdit->Focused());
  // Shown again, Escape answers with the Cancel button.
  EXPECT_EQ(RunModal({[] { tt::KeyPress(VK_ESCAPE); }}), mrCancel);
}

TEST_F(ModalFixture, CloseAnswersCancelAndOnCloseCanRefuse) {
  int closes = 0;
  dialog->SetOnClose([&](TObject*, TCloseAction& action) {
    // The first close is refused with caNone; the second keeps the default action and ends the
    // loop.
    if (++closes == 1) action = caNone;
  });
  bool stillOpen = false;
  const std::int32_t result = RunModal({[&] { dialog->Close(); },
                                        [&] {
                                          stillOpen = dialog->Visible();
                                          // Closing through a posted WM_CLOSE also goes through
                                          // OnClose, which is why closes reaches 2, and answers
                                          // mrCancel with no button pressed.
                                          PostMessage(dialog->Handle(), WM_CLOSE);
                                        }});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(result, mrCancel);
}

TEST_F(ModalFixture, FreedInsideTheLoopAnswersCancelAndReenablesTheOthers) {
  // The step itself deletes the dialog; afterwards the test reads only result and mainForm, never
  // dialog.
  const std::int32_t result = RunModal({[&] { delete dialog; }});
  EXPECT_EQ(result, mrCancel);
  EXPECT_TRUE(mainForm->Enabled());
}

TEST_F(ModalFixture, AVisibleFormCannotBeShownModally) {
  // mainForm is already visible from the fixture, so ShowModal throws; Enabled staying true shows
  // the failed call left no form disabled.
  EXPECT_THROW(mainForm->ShowModal(), EWindowError);
  EXPECT_TRUE(mainForm->Enabled());
}

struct MessageBoxFixture : ModalFixture {
  // The message form's buttons, left to right, with the one that is Default and the Cancel ones.
  struct Row {
    std::vector<std::string> Captions;
    std::string Default;
    std::vector<std::string> Cancel;
  };
  // Builds an ownerless message form per flag set and frees it on return, reading only its TButton
  // controls in control order.
  static Row RowOf(std::uint32_t flags) {
    std::unique_ptr<TForm> form(CreateMessageForm(nullptr, "Text", "Title", flags));
    Row row;
    for (int i = 0; i < form->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TButton*>(form->Controls(i))) {
        row.Captions.push_back(b->Caption());
        if (b->Default()) row.Default = b->Caption();
        if (b->Cancel()) row.Cancel.push_back(b->Caption());
      }
    return row;
  }
};

TEST_F(MessageBoxFixture, ButtonsForEachFlag) {
  struct Case {
    std::uint32_t Flags;
    std::vector<std::string> Captions;
    std::string Default;
    std::vector<std::string> Cancel;
  };
  const Case cases[] = {
      {MB_OK, {"OK"}, "OK", {"OK"}},
      {MB_OKCANCEL | MB_ICONWARNING, {"OK", "Cancel"}, "OK", {"Cancel"}},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {"&Yes", "&No", "Cancel"}, "&No", {"Cancel"}},
      {MB_YESNO | MB_DEFBUTTON3, {"&Yes", "&No"}, "&No", {}},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, {"&Abort", "&Retry", "&Ignore"}, "&Abort", {}},
      {MB_RETRYCANCEL, {"&Retry", "Cancel"}, "&Retry", {"Cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Flags);
    const Row row = RowOf(c.Flags);
    EXPECT_EQ(row.Captions, c.Captions);
    EXPECT_EQ(row.Default, c.Default);
    EXPECT_EQ(row.Cancel, c.Cancel);
  }
}

TEST_F(MessageBoxFixture, KeyboardAnswers) {
  struct Case {
    const char* What;
    std::uint32_t Flags;
    std::uint16_t Key;
    TShiftState Shift;
    std::int32_t Answer;
  };
  const Case cases[] = {
      {"Enter on OK", MB_OK, VK_RETURN, {}, IDOK},
      {"Escape on OK alone", MB_OK | MB_ICONINFORMATION, VK_ESCAPE, {}, IDOK},
      {"Escape: Cancel", MB_OKCANCEL, VK_ESCAPE, {}, IDCANCEL},
      {"Enter: the second by MB_DEFBUTTON2", MB_YESNOCANCEL | MB_DEFBUTTON2, VK_RETURN, {}, IDNO},
      {"Alt+Y", MB_YESNOCANCEL | MB_ICONQUESTION, 'Y', ssAlt, IDYES},
      {"Tab then Space", MB_YESNO, VK_TAB, {}, IDNO},
      {"Alt+R", MB_ABORTRETRYIGNORE, 'R', ssAlt, IDRETRY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Runs inside Application->MessageBox's loop; Tab alone only moves the focus, so Space presses
    // the newly focused button.
    script->Steps = {[&] {
      tt::KeyPress(c.Key, c.Shift);
      if (c.Key == VK_TAB) tt::KeyPress(VK_SPACE);
    }};
    script->Start();
    EXPECT_EQ(Application->MessageBox("Save the changes?", "Converter", c.Flags), c.Answer);
    EXPECT_TRUE(mainForm->Enabled());
  }
  EXPECT_TRUE(mainEdit->Focused());
}

TEST_F(MessageBoxFixture, LooksLikeAMessageBox) {
  std::unique_ptr<TForm> form(
      CreateMessageForm(nullptr, "Value out of range.", "Converter", MB_OKCANCEL | MB_ICONWARNING));
  form->SetBounds(200, 200, form->Width(), form->Height());
  form->SetPosition(poDesigned);
  form->Show();
  tt::ProcessMessages();
  EXPECT_EQ(form->Caption(), "Converter");
  // The warning triangle's yellow inside, left of its "!"; the buttons below the text.
  EXPECT_EQ(tt::PixelAt(*form, 12 + 8, 12 + 26), 0x00FFFFu);
  // Index 2 expects two controls ahead of the first button; ASSERT_NE stops the test before a null
  // is dereferenced.
  const auto* okButton = dynamic_cast<TButton*>(form->Controls(2));
  ASSERT_NE(okButton, nullptr);
  EXPECT_EQ(okButton->Width(), 75);
  EXPECT_GE(okButton->Top(), 12 + 32 + 12);
  EXPECT_EQ(form->ClientHeight(), okButton->Top() + okButton->Height() + 12);
}

}  // namespace

#pragma once
// A shown main form and a dialog with OK (Default) and Cancel buttons, and a script that runs its
// steps inside the dialog's modal loop: the start of the modal form and message box tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "tk/app/Application.h"
#include "tk/controls/Button.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

namespace tk::testing {

// Runs its steps one per posted message, so that they happen inside a modal loop, as a user's
// input would.
class TScript : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::deque<std::function<void()>> Steps;
  void Start() { PostMessage(Handle(), WM_USER); }
  void Dispatch(TMessage& message) override {
    if (message.Msg != WM_USER) return TWinControl::Dispatch(message);
    if (Steps.empty()) return;
    auto step = std::move(Steps.front());
    Steps.pop_front();
    if (!Steps.empty()) Start();
    step();
  }
};

struct ModalFixture : ::testing::Test {
  HeadlessApp app;
  TForm* mainForm = new TForm(Application);
  TEdit* mainEdit = new TEdit(mainForm);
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
    ok->SetModalResult(mrOk);
    cancel->SetParent(dialog);
    cancel->SetLeft(90);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    mainForm->Show();
    ProcessMessages();
  }
  // Queues the steps and shows the dialog modally.
  std::int32_t RunModal(std::deque<std::function<void()>> steps) {
    script->Steps = std::move(steps);
    script->Start();
    return dialog->ShowModal();
  }
};

}  // namespace tk::testing

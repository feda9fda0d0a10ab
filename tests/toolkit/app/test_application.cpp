// The application object owns the window system's state, and its message loop delivers input that
// the headless backend queued, as a real display's events.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tk/app/Application.h"
#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

class TTimerForm : public TForm {
 public:
  using TForm::TForm;
  int Ticks = 0;

  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_TIMER) ++Ticks;
    TForm::Dispatch(m);
  }
};

TEST(ApplicationState, TornDownWithoutLeftovers) {
  HWND formHandle = 0;
  HWND editHandle = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    tt::HeadlessApp app;
    // Nothing of the first application is visible to the second.
    EXPECT_FALSE(IsWindow(formHandle));
    EXPECT_FALSE(IsWindow(editHandle));
    EXPECT_EQ(GetFocus(), 0u);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_FALSE(PostMessage(editHandle, WM_USER));
    EXPECT_EQ(ClipboardText(), "");

    auto* form = new TTimerForm(Application);
    form->SetBounds(10, 10, 200, 100);
    auto* edit = new TCustomEdit(form);
    edit->SetParent(form);
    edit->SetBounds(8, 8, 100, 21);
    form->Show();
    tt::ProcessMessages();
    formHandle = form->Handle();
    editHandle = edit->Handle();
    EXPECT_EQ(GetFocus(), editHandle);

    // State that would leak into the next application if it lived outside this one.
    SetClipboardText("left behind");
    EXPECT_TRUE(SetTimer(formHandle, 1, 10));
    tt::MouseDown(20, 20);  // capture held by the edit
    EXPECT_TRUE(PostMessage(editHandle, WM_USER));
    tt::AdvanceClock(10);
    EXPECT_EQ(form->Ticks, 1);
  }
  EXPECT_EQ(Application, nullptr);
  EXPECT_FALSE(IsWindow(formHandle));
  EXPECT_EQ(GetFocus(), 0u);
}

TEST(ApplicationState, InitializesOnce) {
  tt::HeadlessApp app;
  EXPECT_THROW(Application->Initialize(std::make_unique<THeadlessBackend>()), EWindowError);
}

// A form with an edit and a button-like panel, driven only by queued input through Run.
TEST(MessageLoop, RunDeliversQueuedInputUntilTheMainFormCloses) {
  tt::HeadlessApp app;
  TForm* form = nullptr;
  Application->CreateForm(form);
  form->SetBounds(50, 40, 240, 120);
  auto* edit = new TCustomEdit(form);
  edit->SetParent(form);
  edit->SetBounds(8, 8, 120, 21);
  auto* button = new TPanel(form);
  button->SetParent(form);
  button->SetBounds(8, 40, 80, 25);
  int clicks = 0;
  button->SetOnClick([&](TObject*) { ++clicks; });
  int posted = 0;
  edit->SetOnChange([&](TObject*) {
    // A handler that posts: the loop delivers it on a later pass.
    if (posted++ == 0) PostMessage(form->Handle(), WM_CLOSE);
  });

  // Run shows the main form first; the input is already waiting in the backend's queue, as events
  // wait in a display's queue.
  THeadlessBackend& backend = app.Backend();
  const TPoint origin{50 + 4, 40 + 4 + 19};  // client origin: frame 4, caption 19
  backend.QueuePointerButton({origin.X + 40, origin.Y + 50}, mbLeft, true);
  backend.QueuePointerButton({origin.X + 40, origin.Y + 50}, mbLeft, false);
  backend.QueuePointerButton({origin.X + 20, origin.Y + 15}, mbLeft, true);
  backend.QueuePointerButton({origin.X + 20, origin.Y + 15}, mbLeft, false);
  backend.QueueKey(VK_END, true);
  backend.QueueKey(VK_END, false);
  backend.QueueText("42");

  Application->Run();

  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(backend.HasQueuedInput());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit->Text(), "42");
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_EQ(backend.PointerPosition(), (TPoint{origin.X + 20, origin.Y + 15}));
}

TEST(MessageLoop, CloseRequestFromTheDisplayEndsRun) {
  tt::HeadlessApp app;
  TForm* form = nullptr;
  Application->CreateForm(form);
  form->Show();
  tt::ProcessMessages();
  ASSERT_EQ(app.Backend().StackingOrder().size(), 1u);
  app.Backend().QueueCloseRequest(app.Backend().StackingOrder().front());
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(form->Visible());
}

TEST(MessageLoop, MainFormOwnedElsewhereIsForgottenWhenFreed) {
  tt::HeadlessApp app;
  auto* owner = new TComponent(Application);
  auto* form = new TForm(owner);
  Application->SetMainForm(form);
  delete form;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace

#pragma once
// The shown forms the window layer's tests start from, shared by the test files of the sources
// whose behaviour they check (the input router, the painter, the event loop, the edit, the form).

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "tk/app/Application.h"
#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

namespace tk::testing {

// Whether the edit's caret shows: its column, half way down the text line, on screen.
inline bool CaretOnScreen(const TCustomEdit& edit) {
  return PixelAt(edit, edit.CaretX(), edit.ClientHeight() / 2) == ColorToRGB(clWindowText);
}

// Whether the edit's caret blink timer was running (stopping it to find out).
inline bool CaretTimerRunning(TCustomEdit& edit) {
  return KillTimer(edit.Handle(), TCustomEdit::kCaretBlinkTimer);
}

// An edit that counts its change notifications and records what its focus entry saw.
class TProbeEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  int Changes = 0;
  std::vector<bool> EnterSawButton;
  std::vector<std::uint32_t> Log;
  bool RefusePaste = false;

  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_ENTER) EnterSawButton.push_back((ControlState() & csLButtonDown) != 0);
    if (m.Msg == WM_USER + 1) {
      Log.push_back(m.Msg);
      return;
    }
    if (m.Msg == WM_PASTE && RefusePaste) return;
    TCustomEdit::Dispatch(m);
  }

 protected:
  void Change() override {
    ++Changes;
    TCustomEdit::Change();
  }
};

// A control that counts its paints.
class TPaintCounter : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;
  TColor Fill = clRed;
  std::vector<TPoint> Moves;

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(Fill);
    Canvas().FillRect(ClientRect());
  }
  void MouseMove(TShiftState, int x, int y) override { Moves.push_back({x, y}); }
  void MouseEnter() override { Hooks.push_back("enter"); }
  void MouseLeave() override { Hooks.push_back("leave"); }
  void CaptureLost() override { Hooks.push_back("capture lost"); }

 public:
  std::vector<std::string> Hooks;
};

// A shown form with two probe edits, one above the other.
struct MessageFixture : ::testing::Test {
  HeadlessApp app;
  TForm* form = new TForm(Application);
  TProbeEdit* edit = nullptr;
  TProbeEdit* second = nullptr;

  MessageFixture() {
    form->SetBounds(100, 100, 320, 209);
    edit = new TProbeEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 21);
    second = new TProbeEdit(form);
    second->SetParent(form);
    second->SetBounds(10, 50, 120, 21);
    form->Show();
    ProcessMessages();
  }
};

// A shown form with one self-painting control that records its moves.
struct ProbeFixture : ::testing::Test {
  HeadlessApp app;
  TForm* form = new TForm(Application);
  TPaintCounter* probe = new TPaintCounter(form);

  ProbeFixture() {
    form->SetBounds(100, 100, 320, 209);
    probe->SetParent(form);
    probe->SetBounds(20, 20, 50, 10);
    form->Show();
    ProcessMessages();
  }
};

// A shown form with a panel holding two edits, and a third edit on the form itself; the
// application's exception reports are collected in errors.
struct RobustnessFixture : ::testing::Test {
  HeadlessApp app;
  TForm* form = new TForm(Application);
  TPanel* panel = new TPanel(form);
  TCustomEdit* a = new TCustomEdit(form);
  TCustomEdit* b = new TCustomEdit(form);
  TCustomEdit* c = new TCustomEdit(form);
  std::vector<std::string> errors;

  RobustnessFixture() {
    form->SetBounds(100, 100, 400, 300);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 300, 120);
    a->SetParent(panel);
    a->SetBounds(10, 10, 100, 21);
    b->SetParent(panel);
    b->SetBounds(10, 50, 100, 21);
    c->SetParent(form);
    c->SetBounds(10, 200, 100, 21);
    Application->SetOnException(
        [this](TObject*, const std::exception& e) { errors.push_back(e.what()); });
    form->Show();
    ProcessMessages();
  }

  static void ClickAt(const TControl& control, int x = 5, int y = 5) {
    const TPoint p = ScreenPoint(control, x, y);
    Click(p.X, p.Y);
  }
};

// A shown form with two panels side by side and an edit below them, for what the pointer shows
// and starts.
struct PointerFixture : ::testing::Test {
  HeadlessApp app;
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
    ProcessMessages();
  }
  void MoveTo(const TControl& c, int x, int y) {
    const TPoint p = ScreenPoint(c, x, y);
    MouseMove(p.X, p.Y);
  }
  TCursor Shown() { return app.Backend().Cursor(); }
};

// Two forms side by side, each with an edit reading "abc"; the first is shown and active. The
// forms' and the application's activation and the edits' entry and exit are logged.
struct ActivationFixture : ::testing::Test {
  // Before the application: the handlers that write it run until the application is gone.
  std::vector<std::string> log;
  HeadlessApp app;
  TForm* formA = new TForm(Application);
  TCustomEdit* editA = new TCustomEdit(formA);
  TForm* formB = new TForm(Application);
  TCustomEdit* editB = new TCustomEdit(formB);

  void SetUp() override {
    Setup(*formA, *editA, "A", 100);
    Setup(*formB, *editB, "B", 600);
    Application->SetOnActivate([this](TObject*) { log.push_back("app+"); });
    Application->SetOnDeactivate([this](TObject*) { log.push_back("app-"); });
    formA->Show();
    editA->SetSelStart(1);
    ProcessMessages();
  }
  void Setup(TForm& form, TCustomEdit& edit, const std::string& name, int left) {
    form.SetCaption(name);
    form.SetBounds(left, 100, 320, 209);
    edit.SetParent(&form);
    edit.SetBounds(10, 10, 150, 21);
    edit.SetText("abc");
    form.SetOnActivate([this, name](TObject*) { log.push_back(name + "+"); });
    form.SetOnDeactivate([this, name](TObject*) { log.push_back(name + "-"); });
    edit.SetOnEnter([this, name](TObject*) { log.push_back(name + " enter"); });
    edit.SetOnExit([this, name](TObject*) { log.push_back(name + " exit"); });
  }
  TSurfaceId SurfaceOf(const TForm& form) {
    for (TSurfaceId id : app.Backend().StackingOrder())
      if (app.Backend().FindSurface(id)->Params.Title == form.Caption()) return id;
    return 0;
  }
  void FocusTo(TSurfaceId surface) {
    app.Backend().QueueFocusChange(surface);
    ProcessMessages();
  }
  bool CaretOnScreen(const TCustomEdit& edit) { return tk::testing::CaretOnScreen(edit); }
  bool BlinkTimerRunning(TCustomEdit& edit) { return CaretTimerRunning(edit); }
};

}  // namespace tk::testing

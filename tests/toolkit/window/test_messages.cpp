// Message semantics that controls built on the toolkit rely on: change notification, posting,
// focus entry, capture routing and paint timing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"
#include "tk/window/ScreenShot.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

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

struct Fixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TProbeEdit* edit = nullptr;
  TProbeEdit* second = nullptr;

  Fixture() {
    form->SetBounds(100, 100, 320, 209);
    edit = new TProbeEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 21);
    second = new TProbeEdit(form);
    second->SetParent(form);
    second->SetBounds(10, 50, 120, 21);
    form->Show();
    tt::ProcessMessages();
  }
};

using MessageSemantics = Fixture;

// A shown form with one self-painting control that records its moves.
struct ProbeFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TPaintCounter* probe = new TPaintCounter(form);

  ProbeFixture() {
    form->SetBounds(100, 100, 320, 209);
    probe->SetParent(form);
    probe->SetBounds(20, 20, 50, 10);
    form->Show();
    tt::ProcessMessages();
  }
};

// Guards against a text write that notifies twice, or notifies for an equal text.
TEST_F(MessageSemantics, ChangeRunsOncePerTextChangeAndNeverForEqualText) {
  edit->Changes = 0;
  edit->SetText("abc");
  EXPECT_EQ(edit->Changes, 1);
  edit->SetText("abc");
  EXPECT_EQ(edit->Changes, 1);
  edit->SetFocus();
  edit->SetSelStart(3);
  tt::TypeText("d");
  EXPECT_EQ(edit->Text(), "abcd");
  EXPECT_EQ(edit->Changes, 2);
  tt::KeyPress(VK_BACK);
  EXPECT_EQ(edit->Changes, 3);
  // A key that moves the caret changes nothing.
  tt::KeyPress(VK_LEFT);
  EXPECT_EQ(edit->Changes, 3);
}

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

// Guards against focus handlers that cannot tell a click from keyboard entry.
TEST_F(MessageSemantics, FocusEntrySeesTheButtonOnAClickButNotOnTab) {
  edit->SetFocus();
  second->EnterSawButton.clear();
  const TPoint p = tt::ScreenPoint(*second, 5, 5);
  tt::MouseDown(p.X, p.Y);
  ASSERT_EQ(second->EnterSawButton.size(), 1u);
  EXPECT_TRUE(second->EnterSawButton[0]);
  tt::MouseUp(p.X, p.Y);
  EXPECT_FALSE(second->ControlState() & csLButtonDown);

  edit->EnterSawButton.clear();
  tt::KeyPress(VK_TAB);
  ASSERT_TRUE(edit->Focused());
  ASSERT_EQ(edit->EnterSawButton.size(), 1u);
  EXPECT_FALSE(edit->EnterSawButton[0]);
}

// Guards against AutoSelect selecting on a click or not selecting on keyboard entry.
TEST_F(MessageSemantics, AutoSelectOnKeyboardEntryOnlyAndClickPlacesTheCaret) {
  edit->SetText("hello");
  second->SetText("world");
  edit->SetFocus();
  tt::KeyPress(VK_TAB);
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(second->SelStart(), 0);
  EXPECT_EQ(second->SelLength(), 5);

  const TPoint p = tt::ScreenPoint(*edit, 2, 5);
  tt::Click(p.X, p.Y);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(edit->SelStart(), 0);
}

// Guards against mouse messages that stop at the control's edge while it holds the capture.
TEST_F(ProbeFixture, CaptureMovesOutsideTheControlReachItInClientCoordinates) {
  const TPoint inside = tt::ScreenPoint(*probe, 5, 5);
  tt::MouseDown(inside.X, inside.Y);
  EXPECT_TRUE(probe->MouseCapture());
  tt::MouseMove(inside.X - 30, inside.Y + 40);
  tt::MouseMove(inside.X + 500, inside.Y - 90);
  ASSERT_EQ(probe->Moves.size(), 2u);
  EXPECT_EQ(probe->Moves[0], (TPoint{-25, 45}));
  EXPECT_EQ(probe->Moves[1], (TPoint{505, -85}));
  tt::MouseUp(inside.X + 500, inside.Y);
  EXPECT_FALSE(probe->MouseCapture());
  // Without the capture a move outside goes elsewhere.
  tt::MouseMove(inside.X + 500, inside.Y);
  EXPECT_EQ(probe->Moves.size(), 2u);
}

// Guards against a control that needs a message switch to follow the pointer and the capture:
// the hooks of the dispatch contract run for the real input path, once each, in order.
TEST_F(ProbeFixture, PointerAndCaptureReachTheirHooks) {
  const TPoint inside = tt::ScreenPoint(*probe, 5, 5);
  tt::MouseMove(inside.X, inside.Y);
  tt::MouseDown(inside.X, inside.Y);
  tt::MouseUp(inside.X, inside.Y);
  tt::MouseMove(inside.X + 200, inside.Y);
  tt::MouseMove(inside.X, inside.Y);
  tt::MouseDown(inside.X, inside.Y);
  probe->Hide();  // a hidden control gives up the capture it held
  EXPECT_EQ(probe->Hooks,
            (std::vector<std::string>{"enter", "capture lost", "leave", "enter", "capture lost"}));
}

// Guards against an edit whose Caption, Text and GetText are different records of its text.
TEST_F(MessageSemantics, CaptionTextAndGetTextOfAnEditAgree) {
  edit->SetFocus();
  tt::TypeText("typed");
  EXPECT_EQ(edit->GetText(), "typed");
  EXPECT_EQ(edit->Text(), "typed");
  EXPECT_EQ(edit->Caption(), "typed");
  edit->SetCaption("caption");
  EXPECT_EQ(edit->GetText(), "caption");
  EXPECT_EQ(edit->Text(), "caption");
}

// Guards against Repaint deferring, or Invalidate painting at once.
TEST_F(ProbeFixture, RepaintPaintsBeforeReturningAndInvalidateAtTheNextCycle) {
  const int before = probe->Paints;
  EXPECT_EQ(tt::PixelAt(*probe, 3, 3), clRed);

  probe->Invalidate();
  EXPECT_EQ(probe->Paints, before);
  tt::ProcessMessages();
  EXPECT_EQ(probe->Paints, before + 1);

  probe->Repaint();
  EXPECT_EQ(probe->Paints, before + 2);
}

// Guards against presenting every repaint (each a full transfer to the screen) or presenting
// none: the back buffer holds a repaint at once, the screen gets the turn's repaints together.
TEST_F(ProbeFixture, RepaintsOfOneTurnReachTheScreenOnceAtTheEndOfTheTurn) {
  THeadlessBackend& backend = app.Backend();
  const TSurfaceId surface = backend.StackingOrder().back();
  const int presents = backend.FindSurface(surface)->PresentCount;
  const TPoint at = probe->ClientToScreen({3, 3});
  ASSERT_EQ(backend.ScreenPixel(at), clRed);

  probe->Fill = clBlue;
  probe->Repaint();
  probe->Fill = clLime;
  probe->Repaint();
  EXPECT_EQ(ScreenShot(*probe).Canvas().Pixels(3, 3), clLime);
  EXPECT_EQ(backend.FindSurface(surface)->PresentCount, presents);
  EXPECT_EQ(backend.ScreenPixel(at), clRed);

  tt::ProcessMessages();
  EXPECT_EQ(backend.FindSurface(surface)->PresentCount, presents + 1);
  EXPECT_EQ(backend.ScreenPixel(at), clLime);
}

// A windowed child of an edit covers its own area: repainting the child must not repaint the
// edit under it (the edit clips its windowed children).
class TPaintLogEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  int Paints = 0;
  int Erases = 0;
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_PAINT) ++Paints;
    if (m.Msg == WM_ERASEBKGND) ++Erases;
    TCustomEdit::Dispatch(m);
  }
};

TEST(ClipChildren, RepaintingAWindowedChildOfAnEditLeavesTheEditUnpainted) {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  auto* edit = new TPaintLogEdit(form);
  edit->SetParent(form);
  edit->SetAutoSize(false);
  edit->SetBounds(10, 10, 140, 34);
  auto* child = new TPaintCounter(form);
  child->SetParent(edit);
  child->SetBounds(0, 20, 136, 7);
  form->Show();
  tt::ProcessMessages();
  EXPECT_NE(edit->WindowStyle() & WS_CLIPCHILDREN, 0u);
  const int paints = edit->Paints;
  const int erases = edit->Erases;
  const int childPaints = child->Paints;

  child->Fill = clBlue;
  child->Repaint();
  EXPECT_EQ(child->Paints, childPaints + 1);
  EXPECT_EQ(edit->Paints, paints);
  EXPECT_EQ(edit->Erases, erases);
  EXPECT_EQ(tt::PixelAt(*child, 5, 3), clBlue);

  // The edit's own repaint paints around the child; the child's pixels are still right and it
  // is left alone.
  edit->Repaint();
  EXPECT_EQ(edit->Paints, paints + 1);
  EXPECT_EQ(child->Paints, childPaints + 1);
  EXPECT_EQ(tt::PixelAt(*child, 5, 3), clBlue);
  EXPECT_EQ(tt::PixelAt(*edit, 100, 2), ColorToRGB(edit->Color()));
}

// A control's repaint paints its own window at once; what else is invalid waits for the loop
// (repainting one control must not cost the repaint of its siblings).
TEST(ClipChildren, RepaintPaintsOnlyItsOwnWindowAndLeavesTheRestToTheLoop) {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  auto* first = new TPaintCounter(form);
  first->SetParent(form);
  first->SetBounds(10, 10, 50, 20);
  auto* second = new TPaintCounter(form);
  second->SetParent(form);
  second->SetBounds(10, 40, 50, 20);
  form->Show();
  tt::ProcessMessages();
  const int firstPaints = first->Paints;
  const int secondPaints = second->Paints;

  first->Fill = clBlue;
  first->Invalidate();
  second->Fill = clLime;
  second->Repaint();
  EXPECT_EQ(second->Paints, secondPaints + 1);
  EXPECT_EQ(tt::PixelAt(*second, 5, 5), clLime);
  EXPECT_EQ(first->Paints, firstPaints);

  tt::ProcessMessages();
  EXPECT_EQ(first->Paints, firstPaints + 1);
  EXPECT_EQ(second->Paints, secondPaints + 1);
  EXPECT_EQ(tt::PixelAt(*first, 5, 5), clBlue);
}

// Guards against clipboard requests that bypass the control's own handling.
TEST_F(MessageSemantics, ClipboardKeysArriveAsMessagesThatADescendantCanRefuse) {
  SetClipboardText("xyz");
  edit->SetText("ab");
  edit->SetFocus();
  edit->SelectAll();
  tt::KeyPress('C', {ssCtrl});
  EXPECT_EQ(ClipboardText(), "ab");
  edit->RefusePaste = true;
  edit->Changes = 0;
  tt::KeyPress('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_EQ(edit->Changes, 0);
  edit->RefusePaste = false;
  tt::KeyPress('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");  // the clipboard held "ab" and replaced the selection
  tt::KeyPress('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");  // nothing selected after the paste: cut does nothing
  edit->SelectAll();
  tt::KeyPress('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(ClipboardText(), "ab");
  tt::KeyPress('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");
}

}  // namespace

namespace {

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

// Guards against the toolkit touching a control that its own OnClick handler freed.
TEST(UserCode, AClickHandlerMayFreeItsControl) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  auto* panel = new TCustomControl(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 40, 20);
  bool clicked = false;
  panel->SetOnClick([&](TObject* sender) {
    clicked = true;
    delete sender;
  });
  form->Show();
  tt::ProcessMessages();
  const TPoint p = tt::ScreenPoint(*panel, 5, 5);
  tt::Click(p.X, p.Y);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

}  // namespace

namespace {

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

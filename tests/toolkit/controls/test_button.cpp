// TButton on the headless screen: its look in each state against the classic bevels, what the
// keyboard and mouse do to it (Space, Enter, Escape, accelerators, press and release), the modal
// result it hands to its form, and its published defaults through a form round trip.

#include <gtest/gtest.h>

#include "StockControlSupport.h"
#include "tk/controls/Button.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/core/ClassInfo.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

namespace {

using namespace tk;
using namespace stocktest;
namespace tt = tk::testing;

struct PushButtonFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TEdit* edit = new TEdit(form);  // first in the tab order: takes the focus on showing
  TButton* ok = new TButton(form);
  TButton* cancel = new TButton(form);
  int okClicks = 0;
  int cancelClicks = 0;

  PushButtonFixture() {
    form->SetBounds(100, 100, 400, 300);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 100, 21);
    ok->SetParent(form);
    ok->SetBounds(10, 50, 75, 25);
    ok->SetCaption("&OK");
    cancel->SetParent(form);
    cancel->SetBounds(100, 50, 75, 25);
    cancel->SetCaption("Cancel");
    ok->SetOnClick([this](TObject*) { ++okClicks; });
    cancel->SetOnClick([this](TObject*) { ++cancelClicks; });
    form->Show();
    tt::ProcessMessages();
  }
  TColor Pixel(const TButton* b, int x, int y) const { return tt::PixelAt(*b, x, y); }
  TPoint At(const TButton* b, int x, int y) const { return tt::ScreenPoint(*b, x, y); }
};

// The four edges at their middles, and the ring inside them: (top, left, bottom, right) outer
// ring, then inner ring.
struct Edges {
  TColor Top, Left, Bottom, Right, InnerTop, InnerLeft, InnerBottom, InnerRight;
};
Edges EdgesOf(const TButton* b) {
  auto p = [b](int x, int y) { return tt::PixelAt(*b, x, y); };
  return {p(10, 0), p(0, 12), p(10, 24), p(74, 12), p(10, 1), p(1, 12), p(10, 23), p(73, 12)};
}
void ExpectEdges(const Edges& e, const Edges& want) {
  EXPECT_EQ(e.Top, want.Top);
  EXPECT_EQ(e.Left, want.Left);
  EXPECT_EQ(e.Bottom, want.Bottom);
  EXPECT_EQ(e.Right, want.Right);
  EXPECT_EQ(e.InnerTop, want.InnerTop);
  EXPECT_EQ(e.InnerLeft, want.InnerLeft);
  EXPECT_EQ(e.InnerBottom, want.InnerBottom);
  EXPECT_EQ(e.InnerRight, want.InnerRight);
}

TEST_F(PushButtonFixture, NormalIsRaisedOnTheFace) {
  ExpectEdges(EdgesOf(cancel), {kWhite, kWhite, kDark, kDark, kLight, kLight, kShadow, kShadow});
  EXPECT_EQ(Pixel(cancel, 8, 12), kFace);
}

TEST_F(PushButtonFixture, DefaultHasTheDarkFrameWhileNoButtonIsFocused) {
  ok->SetDefault(true);
  tt::ProcessMessages();
  // Dark frame, then the raised bevel inside it.
  ExpectEdges(EdgesOf(ok), {kDark, kDark, kDark, kDark, kWhite, kWhite, kDark, kDark});
  EXPECT_EQ(Pixel(ok, 10, 2), kLight);
  // The focus on the other button takes the frame over.
  cancel->SetFocus();
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(ok, 10, 0), kWhite);
  EXPECT_EQ(Pixel(cancel, 10, 0), kDark);
  // Back in the edit, the Default button has it again.
  edit->SetFocus();
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(ok, 10, 0), kDark);
  EXPECT_EQ(Pixel(cancel, 10, 0), kWhite);
}

TEST_F(PushButtonFixture, FocusedShowsTheDottedRectangleFourPixelsIn) {
  cancel->SetFocus();
  tt::ProcessMessages();
  // The dots fall where x + y is even, on the ring from (4, 4) to (70, 20).
  EXPECT_EQ(Pixel(cancel, 4, 4), kText);
  EXPECT_EQ(Pixel(cancel, 5, 4), kFace);
  EXPECT_EQ(Pixel(cancel, 6, 4), kText);
  EXPECT_EQ(Pixel(cancel, 4, 20), kText);
  EXPECT_EQ(Pixel(cancel, 70, 20), kText);
  EXPECT_EQ(Pixel(cancel, 70, 19), kFace);
  EXPECT_EQ(Pixel(cancel, 3, 4), kFace);
}

TEST_F(PushButtonFixture, PressedIsOneShadowRingAndTheCaptionMovesDownRight) {
  const TPoint p = At(cancel, 30, 12);
  tt::MouseDown(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_TRUE(cancel->Pressed());
  // Pressed and focused: dark frame, one shadow ring, the face right inside it.
  ExpectEdges(EdgesOf(cancel), {kDark, kDark, kDark, kDark, kShadow, kShadow, kShadow, kShadow});
  EXPECT_EQ(Pixel(cancel, 10, 2), kFace);
  tt::MouseUp(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_EQ(cancelClicks, 1);
  EXPECT_FALSE(cancel->Pressed());
}

TEST_F(PushButtonFixture, DisabledCaptionIsEmbossedWithoutText) {
  // Inside the bevels only the caption differs from the face.
  auto count = [this](TColor colour) {
    int n = 0;
    for (int y = 3; y < 22; ++y)
      for (int x = 3; x < 72; ++x) n += Pixel(cancel, x, y) == colour;
    return n;
  };
  EXPECT_GT(count(kText), 0);
  EXPECT_EQ(count(kShadow), 0);
  cancel->SetEnabled(false);
  tt::ProcessMessages();
  EXPECT_GT(count(kShadow), 0);
  EXPECT_GT(count(kWhite), 0);
  EXPECT_EQ(count(kText), 0);
}

// The keyboard and the mouse, case by case: where the focus is, what is pressed, and which
// button clicks.
TEST_F(PushButtonFixture, KeyboardAndMouseTable) {
  ok->SetDefault(true);
  cancel->SetCancel(true);
  struct Case {
    const char* What;
    TWinControl* Focus;
    std::uint16_t Key;
    TShiftState Shift;
    int Ok, Cancel;
  };
  const Case cases[] = {
      {"Enter in the edit: the Default button", edit, VK_RETURN, {}, 1, 0},
      {"Escape in the edit: the Cancel button", edit, VK_ESCAPE, {}, 0, 1},
      {"Enter on a focused button: that button", cancel, VK_RETURN, {}, 0, 1},
      {"Space on a focused button", ok, VK_SPACE, {}, 1, 0},
      {"Alt+O anywhere: the accelerator", edit, 'O', ssAlt, 1, 0},
      {"Alt+C: no accelerator in 'Cancel'", edit, 'C', ssAlt, 0, 0},
      {"O alone in the edit types", edit, 'O', {}, 0, 0},
      {"Space in the edit", edit, VK_SPACE, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    okClicks = cancelClicks = 0;
    c.Focus->SetFocus();
    tt::KeyPress(c.Key, c.Shift);
    tt::ProcessMessages();
    EXPECT_EQ(okClicks, c.Ok);
    EXPECT_EQ(cancelClicks, c.Cancel);
  }
}

TEST_F(PushButtonFixture, SpaceShowsPressedUntilReleased) {
  cancel->SetFocus();
  // Down only: pressed, no click yet.
  SendMessage(cancel->Handle(), WM_KEYDOWN, VK_SPACE);
  EXPECT_TRUE(cancel->Pressed());
  EXPECT_EQ(cancelClicks, 0);
  SendMessage(cancel->Handle(), WM_KEYUP, VK_SPACE);
  EXPECT_FALSE(cancel->Pressed());
  EXPECT_EQ(cancelClicks, 1);
}

TEST_F(PushButtonFixture, ReleaseOutsideDoesNotClickDisabledIgnoresKeys) {
  const TPoint in = At(ok, 10, 10);
  const TPoint out = At(ok, 200, 10);
  tt::MouseDown(in.X, in.Y);
  tt::MouseMove(out.X, out.Y);
  EXPECT_FALSE(ok->Pressed());
  tt::MouseUp(out.X, out.Y);
  EXPECT_EQ(okClicks, 0);
  // A disabled Default or Cancel button leaves Enter and Escape to the edit.
  ok->SetDefault(true);
  ok->SetEnabled(false);
  edit->SetFocus();
  tt::KeyPress(VK_RETURN);
  tt::KeyPress('O', ssAlt);
  EXPECT_EQ(okClicks, 0);
}

TEST_F(PushButtonFixture, ModalResultReachesTheForm) {
  ok->SetModalResult(mrOk);
  cancel->SetModalResult(mrNone);
  const TPoint p = At(cancel, 10, 10);
  tt::Click(p.X, p.Y);
  EXPECT_EQ(form->ModalResult(), mrNone);
  const TPoint q = At(ok, 10, 10);
  tt::Click(q.X, q.Y);
  EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(PushButtonFixture, ClickHandlerMayFreeTheButton) {
  ok->SetModalResult(mrCancel);
  ok->SetOnClick([this](TObject*) { delete ok; });
  ok->SetFocus();
  tt::KeyPress(VK_SPACE);
  tt::ProcessMessages();
  EXPECT_EQ(form->ModalResult(), mrCancel);
}

TEST(PushButtonForm, DefaultsStoreOnlyBoundsAndValuesSurviveARoundTrip) {
  tt::HeadlessApp app;
  TForm form(nullptr);
  form.SetName("Form1");
  auto* button = new TButton(&form);
  button->SetName("Button1");
  button->SetParent(&form);
  EXPECT_EQ(StoredNames(form), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  EXPECT_EQ(button->Width(), 75);
  EXPECT_EQ(button->Height(), 25);
  button->SetCaption("&Save");
  button->SetDefault(true);
  button->SetCancel(true);
  button->SetModalResult(mrYes);
  button->SetTabStop(false);
  TForm* copy = RoundTrip(form);
  auto* read = dynamic_cast<TButton*>(copy->FindComponent("Button1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Caption(), "&Save");
  EXPECT_TRUE(read->Default());
  EXPECT_TRUE(read->Cancel());
  EXPECT_EQ(read->ModalResult(), mrYes);
  EXPECT_FALSE(read->TabStop());
}

}  // namespace

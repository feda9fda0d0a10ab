// A form's window as the display gets it: placement from Position (no position hint where the
// system places it), resizable or fixed and framed or not from BorderStyle, and a resize by the
// window manager running the layout and repainting the whole new area.

#include <gtest/gtest.h>

#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/controls/PopupMenu.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

const THeadlessBackend::Surface* SurfaceOf(tt::HeadlessApp& app, const TForm& form) {
  for (TSurfaceId id : app.Backend().StackingOrder())
    if (app.Backend().FindSurface(id)->Params.Title == form.Caption())
      return app.Backend().FindSurface(id);
  return nullptr;
}

// Guards against every form getting a fixed spot with a position hint and a fixed size whatever
// its properties say. The headless screen is 1280 x 1024; a caption and a sizeable frame take 4
// pixels on each side and 23 more at the top, a fixed frame 3 and 22.
TEST(FormWindow, SurfaceFollowsPositionAndBorderStyle) {
  struct Case {
    const char* Name;
    TPosition Position;
    TFormBorderStyle Border;
    bool PlacedBySystem;
    bool Resizable;
    bool Decorated;
    TRect Client;  // on the screen; for system placement only the size counts
  };
  const Case cases[] = {
      {"designed, sizeable", poDesigned, bsSizeable, false, true, true,
       Bounds(200 + 4, 150 + 23, 312, 182)},
      {"default position", poDefaultPosOnly, bsSizeable, true, true, true, Bounds(0, 0, 312, 182)},
      {"default", poDefault, bsSingle, true, false, true, Bounds(0, 0, 314, 184)},
      {"screen centre, single", poScreenCenter, bsSingle, false, false, true,
       Bounds((1280 - 320) / 2 + 3, (1024 - 209) / 2 + 22, 314, 184)},
      {"designed, dialog", poDesigned, bsDialog, false, false, true,
       Bounds(200 + 3, 150 + 22, 314, 184)},
      {"designed, none", poDesigned, bsNone, false, false, false, Bounds(200, 150, 320, 209)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tt::HeadlessApp app;
    auto* form = new TForm(Application);
    form->SetCaption("F");
    form->SetPosition(c.Position);
    form->SetBorderStyle(c.Border);
    form->SetBounds(200, 150, 320, 209);
    form->Show();
    tt::ProcessMessages();
    const THeadlessBackend::Surface* s = SurfaceOf(app, *form);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Params.PlacedBySystem, c.PlacedBySystem);
    EXPECT_EQ(s->Params.Resizable, c.Resizable);
    EXPECT_EQ(s->Params.Decorated, c.Decorated);
    EXPECT_EQ(s->Params.Owner, 0u);
    EXPECT_EQ(s->Params.Bounds.Width(), c.Client.Width());
    EXPECT_EQ(s->Params.Bounds.Height(), c.Client.Height());
    if (!c.PlacedBySystem) {
      EXPECT_EQ(s->Params.Bounds.Left, c.Client.Left);
      EXPECT_EQ(s->Params.Bounds.Top, c.Client.Top);
    }
  }
}

struct FormResize : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TPanel* bottom = new TPanel(form);
  TCustomEdit* edit = new TCustomEdit(form);

  void SetUp() override {
    form->SetCaption("R");
    form->SetBounds(100, 100, 320, 209);
    bottom->SetParent(form);
    bottom->SetAlign(alBottom);
    bottom->SetHeight(20);
    bottom->SetColor(clRed);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 21);
    edit->SetAnchors(akLeft | akTop | akRight);
    form->Show();
    tt::ProcessMessages();
  }
  TSurfaceId Surface() {
    for (TSurfaceId id : app.Backend().StackingOrder())
      if (app.Backend().FindSurface(id)->Params.Title == "R") return id;
    return 0;
  }
  TColor Screen(int clientX, int clientY) {
    const TPoint p = tt::ScreenPoint(*form, clientX, clientY);
    return app.Backend().ScreenPixel(p);
  }
};

// Guards against a resize by the window manager that leaves the form's size, its layout and the
// new area's pixels (black on a new surface) as they were.
TEST_F(FormResize, RunsTheLayoutAndPaintsTheWholeNewArea) {
  app.Backend().QueueResize(Surface(), {400, 300});
  tt::ProcessMessages();
  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 300);
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 280, 400, 20));
  EXPECT_EQ(edit->BoundsRect(), Bounds(10, 10, 150 + 400 - 312, 21));
  // The new area and the old one, which the new surface no longer holds.
  EXPECT_EQ(Screen(399, 150), ColorToRGB(clBtnFace));
  EXPECT_EQ(Screen(5, 150), ColorToRGB(clBtnFace));
  EXPECT_EQ(Screen(390, 290), ColorToRGB(clRed));
  EXPECT_EQ(Screen(200, 285), ColorToRGB(clRed));
}

// Guards against a resize past the form's constraints: the form keeps its limit and the surface
// goes back to it.
TEST_F(FormResize, ConstraintsHoldAndTheSurfaceFollows) {
  form->SetConstraints({0, 0, 360, 0});
  app.Backend().QueueResize(Surface(), {500, 300});
  tt::ProcessMessages();
  EXPECT_EQ(form->Width(), 360);
  EXPECT_EQ(form->ClientWidth(), 352);
  EXPECT_EQ(app.Backend().FindSurface(Surface())->Params.Bounds.Width(), 352);
  EXPECT_EQ(bottom->Width(), 352);
}

// Guards against a popup that belongs to no window (the window manager may put it behind its
// form) and a main window that belongs to one.
TEST(FormWindow, APopupBelongsToTheActiveForm) {
  tt::HeadlessApp app;
  auto* form = new TForm(Application);
  form->SetCaption("Main");
  auto* edit = new TCustomEdit(form);
  edit->SetParent(form);
  form->Show();
  tt::ProcessMessages();
  tt::KeyPress(VK_APPS);
  tt::ProcessMessages();
  ASSERT_TRUE(edit->StandardMenu() && edit->StandardMenu()->IsOpen());
  TSurfaceId main = 0;
  const THeadlessBackend::Surface* menu = nullptr;
  for (TSurfaceId id : app.Backend().StackingOrder()) {
    const THeadlessBackend::Surface* s = app.Backend().FindSurface(id);
    if (s->Params.Title == "Main") main = id;
    if (s->Visible && s->Params.NoActivate) menu = s;
  }
  ASSERT_NE(main, 0u);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(app.Backend().FindSurface(main)->Params.Owner, 0u);
  EXPECT_EQ(menu->Params.Owner, main);
}

}  // namespace

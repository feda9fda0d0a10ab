// TCheckBox on the headless screen: the box, the check mark and the field in each state against
// the classic pixels, the click order with and without AllowGrayed, Space and the accelerator,
// OnClick on every change, and its published defaults through a form round trip.

#include <gtest/gtest.h>

#include <algorithm>

#include "StockControlSupport.h"
#include "tk/controls/CheckBox.h"
#include "tk/controls/Form.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

namespace {

using namespace tk;
using namespace stocktest;
namespace tt = tk::testing;

struct CheckBoxFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TCheckBox* other = new TCheckBox(form);  // first in the tab order: takes the focus
  TCheckBox* box = new TCheckBox(form);
  int clicks = 0;

  CheckBoxFixture() {
    form->SetBounds(100, 100, 300, 200);
    other->SetParent(form);
    other->SetBounds(10, 10, 97, 17);
    box->SetParent(form);
    box->SetBounds(10, 40, 97, 17);
    box->SetCaption("&Wrap");
    box->SetOnClick([this](TObject*) { ++clicks; });
    form->Show();
    tt::ProcessMessages();
  }
  TColor Pixel(int x, int y) const { return tt::PixelAt(*box, x, y); }
  void ClickAt(int x, int y) {
    const TPoint p = tt::ScreenPoint(*box, x, y);
    tt::Click(p.X, p.Y);
    tt::ProcessMessages();
  }
};

// The box is 13 x 13 at (0, 2): the 17-pixel height less 13, halved.
TEST_F(CheckBoxFixture, UncheckedBoxIsTwoSunkenRingsAroundAWhiteField) {
  EXPECT_EQ(box->GlyphRect(), (TRect{0, 2, 13, 15}));
  EXPECT_EQ(Pixel(6, 2), kShadow);
  EXPECT_EQ(Pixel(0, 8), kShadow);
  EXPECT_EQ(Pixel(6, 14), kWhite);
  EXPECT_EQ(Pixel(12, 8), kWhite);
  EXPECT_EQ(Pixel(6, 3), kDark);
  EXPECT_EQ(Pixel(1, 8), kDark);
  EXPECT_EQ(Pixel(6, 13), kLight);
  EXPECT_EQ(Pixel(11, 8), kLight);
  for (int y = 4; y <= 12; ++y)
    for (int x = 2; x <= 10; ++x) ASSERT_EQ(Pixel(x, y), kWindow) << x << "," << y;
}

// The mark: seven columns three pixels tall, from (3, 5) down to the V's bottom at column 5 and
// up to (9, 3), in the box's coordinates.
TEST_F(CheckBoxFixture, CheckedGrayedPressedAndDisabledMarksAndFields) {
  struct Case {
    const char* What;
    TCheckBoxState State;
    bool Enabled;
    TColor Mark, Field;
  };
  const TColor black = ColorToRGB(clWindowText);
  const Case cases[] = {
      {"checked", cbChecked, true, black, kWindow},
      {"grayed", cbGrayed, true, kShadow, kFace},
      {"disabled checked", cbChecked, false, kShadow, kFace},
      {"disabled unchecked", cbUnchecked, false, kFace, kFace},
  };
  const int top[7] = {5, 6, 7, 6, 5, 4, 3};
  box->SetAllowGrayed(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    box->SetState(c.State);
    box->SetEnabled(c.Enabled);
    tt::ProcessMessages();
    for (int i = 0; i < 7; ++i) {
      const int x = 3 + i, y = 2 + top[i];
      EXPECT_EQ(Pixel(x, y), c.Mark);
      EXPECT_EQ(Pixel(x, y + 2), c.Mark);
      EXPECT_EQ(Pixel(x, y - 1), c.Field);
      EXPECT_EQ(Pixel(x, y + 3), c.Field);
    }
  }
  // Held down: the field in the face colour, no mark for an unchecked box.
  box->SetEnabled(true);
  box->SetState(cbUnchecked);
  const TPoint p = tt::ScreenPoint(*box, 5, 8);
  tt::MouseDown(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_TRUE(box->Pressed());
  EXPECT_EQ(Pixel(6, 8), kFace);
  tt::MouseUp(p.X, p.Y);
}

TEST_F(CheckBoxFixture, FocusRectangleSurroundsTheCaption) {
  box->SetFocus();
  tt::ProcessMessages();
  const TRect text = box->CaptionRect();
  EXPECT_EQ(text.Left, 17);
  // Dots on the ring one pixel outside the caption, where x + y is even.
  const int left = text.Left - 1, top = text.Top - 1;
  const int x = (left + top) % 2 == 0 ? left : left + 1;
  EXPECT_EQ(Pixel(x, top), kText);
  EXPECT_EQ(Pixel(x + 1, top), kFace);
  other->SetFocus();
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(x, top), kFace);
}

// Clicks, Space and Alt+W go through the states in the classic order; each change fires OnClick
// once.
TEST_F(CheckBoxFixture, ClickOrderWithAndWithoutGrayed) {
  struct Step {
    bool AllowGrayed;
    TCheckBoxState From, To;
  };
  const Step steps[] = {
      {false, cbUnchecked, cbChecked}, {false, cbChecked, cbUnchecked},
      {false, cbGrayed, cbChecked},    {true, cbUnchecked, cbGrayed},
      {true, cbGrayed, cbChecked},     {true, cbChecked, cbUnchecked},
  };
  for (const Step& s : steps) {
    for (int how = 0; how < 3; ++how) {
      SCOPED_TRACE(::testing::Message() << s.From << "->" << s.To << " by " << how);
      box->SetAllowGrayed(s.AllowGrayed);
      box->SetState(s.From);
      clicks = 0;
      if (how == 0) ClickAt(40, 8);
      if (how == 1) {
        box->SetFocus();
        tt::KeyPress(VK_SPACE);
      }
      if (how == 2) {
        other->SetFocus();
        tt::KeyPress('W', ssAlt);
        EXPECT_TRUE(box->Focused());
      }
      EXPECT_EQ(box->State(), s.To);
      EXPECT_EQ(clicks, 1);
    }
  }
}

TEST_F(CheckBoxFixture, ProgramChangesFireOnClickAndDisabledIgnoresInput) {
  box->SetChecked(true);
  EXPECT_EQ(clicks, 1);
  box->SetChecked(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(box->Checked());
  box->SetEnabled(false);
  ClickAt(5, 8);
  tt::KeyPress('W', ssAlt);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
  // A press that leaves the box before the release does not toggle.
  box->SetEnabled(true);
  const TPoint in = tt::ScreenPoint(*box, 5, 8), out = tt::ScreenPoint(*box, 5, 80);
  tt::MouseDown(in.X, in.Y);
  tt::MouseMove(out.X, out.Y);
  tt::MouseUp(out.X, out.Y);
  EXPECT_TRUE(box->Checked());
}

TEST(CheckBoxForm, DefaultsStoreOnlyBoundsAndStateSurvivesARoundTrip) {
  tt::HeadlessApp app;
  TForm form(nullptr);
  form.SetName("Form1");
  auto* box = new TCheckBox(&form);
  box->SetName("CheckBox1");
  box->SetParent(&form);
  EXPECT_EQ(StoredNames(form), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  EXPECT_EQ(box->Width(), 97);
  EXPECT_EQ(box->Height(), 17);
  box->SetCaption("Wrap");
  box->SetAllowGrayed(true);
  box->SetState(cbGrayed);
  TForm* copy = RoundTrip(form);
  auto* read = dynamic_cast<TCheckBox*>(copy->FindComponent("CheckBox1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->State(), cbGrayed);
  EXPECT_TRUE(read->AllowGrayed());
  EXPECT_EQ(read->Caption(), "Wrap");
  // Checked is stored as well as State, as the classic form does.
  box->SetState(cbChecked);
  const std::vector<std::string> names = StoredNames(form);
  EXPECT_NE(std::find(names.begin(), names.end(), "Checked"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "State"), names.end());
}

}  // namespace

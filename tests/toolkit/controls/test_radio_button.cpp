// TRadioButton and TGroupBox on the headless screen: the circle and its dot against the classic
// pixels, one checked button per parent, the arrow keys within a group, and their published
// defaults through a form round trip; the group box's etched frame and caption.

#include <gtest/gtest.h>

#include "StockControlSupport.h"
#include "tk/controls/Form.h"
#include "tk/controls/GroupBox.h"
#include "tk/controls/RadioButton.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
using namespace stocktest;
namespace tt = tk::testing;

struct RadioFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TGroupBox* group = new TGroupBox(form);
  TRadioButton* radios[3] = {new TRadioButton(form), new TRadioButton(form),
                             new TRadioButton(form)};
  TRadioButton* outside = new TRadioButton(form);  // on the form: a group of its own

  RadioFixture() {
    form->SetBounds(100, 100, 400, 300);
    group->SetParent(form);
    group->SetBounds(10, 10, 185, 105);
    group->SetCaption("&Units");
    const char* captions[] = {"&Metres", "&Feet", "&Inches"};
    for (int i = 0; i < 3; ++i) {
      radios[i]->SetParent(group);
      radios[i]->SetBounds(10, 20 + 22 * i, 113, 17);
      radios[i]->SetCaption(captions[i]);
    }
    outside->SetParent(form);
    outside->SetBounds(220, 20, 113, 17);
    outside->SetCaption("&Outside");
    outside->SetChecked(true);
    form->Show();
    tt::ProcessMessages();
  }
  std::vector<bool> Checked() const {
    return {radios[0]->Checked(), radios[1]->Checked(), radios[2]->Checked()};
  }
};

TEST_F(RadioFixture, CircleRingsFieldAndDot) {
  radios[0]->SetChecked(true);
  tt::ProcessMessages();
  const TColor black = ColorToRGB(clWindowText);
  struct Px {
    int X, Y;
    TColor Unchecked, Checked;
  };
  // The 12 x 12 circle at (0, 2): shadow rings on the upper left, light ones on the lower right;
  // the round 4 x 4 dot at (4, 4) of the circle.
  const Px pixels[] = {
      {5, 2, kShadow, kShadow}, {0, 7, kShadow, kShadow}, {5, 13, kWhite, kWhite},
      {11, 7, kWhite, kWhite},  {5, 3, kDark, kDark},     {1, 7, kDark, kDark},
      {5, 12, kLight, kLight},  {10, 7, kLight, kLight},  {3, 5, kWindow, kWindow},
      {5, 6, kWindow, black},   {4, 7, kWindow, black},   {6, 9, kWindow, black},
      {4, 6, kWindow, kWindow}, {7, 9, kWindow, kWindow}, {0, 2, kFace, kFace},
  };
  for (const Px& p : pixels) {
    SCOPED_TRACE(::testing::Message() << p.X << "," << p.Y);
    EXPECT_EQ(tt::PixelAt(*radios[1], p.X, p.Y), p.Unchecked);
    EXPECT_EQ(tt::PixelAt(*radios[0], p.X, p.Y), p.Checked);
  }
  // Disabled: the field in the face colour and the dot in the shadow colour.
  radios[0]->SetEnabled(false);
  tt::ProcessMessages();
  EXPECT_EQ(tt::PixelAt(*radios[0], 3, 5), kFace);
  EXPECT_EQ(tt::PixelAt(*radios[0], 5, 6), kShadow);
}

TEST_F(RadioFixture, OneCheckedPerParentAndTheCheckedOneIsTheTabStop) {
  radios[1]->SetChecked(true);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
  radios[2]->SetChecked(true);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(outside->Checked());
  EXPECT_TRUE(radios[2]->TabStop());
  EXPECT_FALSE(radios[1]->TabStop());
  // A click checks; a click on the checked one leaves it checked.
  const TPoint p = tt::ScreenPoint(*radios[0], 30, 8);
  tt::Click(p.X, p.Y);
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(radios[0]->Focused());
  tt::Click(p.X, p.Y);
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
}

// The arrow keys move the focus and the check within the group, around its ends, past a disabled
// button; Space and accelerators check.
TEST_F(RadioFixture, KeyboardTable) {
  radios[0]->SetChecked(true);
  radios[0]->SetFocus();
  struct Step {
    std::uint16_t Key;
    TShiftState Shift;
    int Focused;  // index into radios; 3: outside
    std::vector<bool> Checked;
  };
  const Step steps[] = {
      {VK_DOWN, {}, 1, {false, true, false}}, {VK_RIGHT, {}, 2, {false, false, true}},
      {VK_DOWN, {}, 0, {true, false, false}}, {VK_UP, {}, 2, {false, false, true}},
      {VK_LEFT, {}, 1, {false, true, false}}, {'I', ssAlt, 2, {false, false, true}},
      {'O', ssAlt, 3, {false, false, true}},  {'M', ssAlt, 0, {true, false, false}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "key " << s.Key);
    tt::KeyPress(s.Key, s.Shift);
    TWinControl* want = s.Focused == 3 ? static_cast<TWinControl*>(outside) : radios[s.Focused];
    EXPECT_TRUE(want->Focused());
    EXPECT_EQ(Checked(), s.Checked);
  }
  radios[1]->SetEnabled(false);
  tt::KeyPress(VK_DOWN);
  EXPECT_TRUE(radios[2]->Focused());
  // Space on a focused unchecked one checks it.
  radios[1]->SetEnabled(true);
  radios[1]->SetFocus();
  tt::KeyPress(VK_SPACE);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
}

TEST_F(RadioFixture, GroupBoxEtchedFrameAndCaption) {
  // The frame's top runs through the caption's middle; the caption starts 8 pixels in.
  const int textHeight = group->Font().GetTextMetrics().tmHeight;
  const int top = textHeight / 2;
  EXPECT_EQ(tt::PixelAt(*group, 2, top), kShadow);
  EXPECT_EQ(tt::PixelAt(*group, 2, top + 1), kWhite);
  EXPECT_EQ(tt::PixelAt(*group, 0, 50), kShadow);
  EXPECT_EQ(tt::PixelAt(*group, 1, 50), kWhite);
  EXPECT_EQ(tt::PixelAt(*group, 183, 50), kShadow);
  EXPECT_EQ(tt::PixelAt(*group, 184, 50), kWhite);
  EXPECT_EQ(tt::PixelAt(*group, 50, 103), kShadow);
  EXPECT_EQ(tt::PixelAt(*group, 50, 104), kWhite);
  // The caption's cell interrupts the frame: somewhere in it is text, not the frame line.
  int text = 0, frame = 0;
  for (int x = 8; x < 30; ++x) {
    const TColor c = tt::PixelAt(*group, x, top);
    text += c == ColorToRGB(clWindowText);
    frame += c == kShadow;
  }
  EXPECT_GT(text, 0);
  EXPECT_LT(frame, 22);
  EXPECT_EQ(tt::PixelAt(*group, 7, top), kFace);
  EXPECT_EQ(tt::PixelAt(*group, 6, top), kShadow);
}

TEST(RadioForm, DefaultsStoreOnlyBoundsAndValuesSurviveARoundTrip) {
  tt::HeadlessApp app;
  TForm form(nullptr);
  form.SetName("Form1");
  auto* group = new TGroupBox(&form);
  group->SetName("GroupBox1");
  group->SetParent(&form);
  EXPECT_EQ(StoredNames(form), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  EXPECT_EQ(group->Width(), 185);
  EXPECT_EQ(group->Height(), 105);
  auto* radio = new TRadioButton(&form);
  radio->SetName("RadioButton1");
  radio->SetParent(group);
  const TFormNode node = DescribeComponent(form);
  ASSERT_EQ(node.Children[0].Children.size(), 1u);
  std::vector<std::string> names;
  for (const TFormProperty& p : node.Children[0].Children[0].Properties) names.push_back(p.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  EXPECT_EQ(radio->Width(), 113);
  group->SetCaption("Units");
  radio->SetCaption("Feet");
  radio->SetChecked(true);
  TForm* copy = RoundTrip(form);
  auto* read = dynamic_cast<TRadioButton*>(copy->FindComponent("RadioButton1"));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->Checked());
  EXPECT_TRUE(read->TabStop());
  EXPECT_EQ(read->Caption(), "Feet");
  EXPECT_EQ(read->Parent(), copy->FindComponent("GroupBox1"));
  EXPECT_EQ(static_cast<TGroupBox*>(copy->FindComponent("GroupBox1"))->Caption(), "Units");
}

}  // namespace

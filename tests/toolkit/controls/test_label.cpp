// TLabel on the headless screen: the accelerator underlined and Alt+letter focusing
// FocusControl (forgotten when that control is freed), AutoSize, WordWrap, Alignment and Layout,
// Transparent, the grayed disabled text, and its published defaults through a form round trip.

#include <gtest/gtest.h>

#include "StockControlSupport.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Label.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
using namespace stocktest;
namespace tt = tk::testing;

struct LabelFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TEdit* first = new TEdit(form);
  TEdit* target = new TEdit(form);
  TLabel* label = new TLabel(form);

  LabelFixture() {
    form->SetBounds(100, 100, 400, 300);
    first->SetParent(form);
    first->SetBounds(200, 10, 100, 21);
    target->SetParent(form);
    target->SetBounds(200, 40, 100, 21);
    label->SetParent(form);
    label->SetLeft(10);
    label->SetTop(40);
    label->SetCaption("&Name:");
    label->SetFocusControl(target);
    form->Show();
    tt::ProcessMessages();
  }
  // Columns of the label where row y holds text-coloured pixels.
  int InkIn(int y, int x0, int x1) const {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += tt::PixelAt(*label, x, y) == ColorToRGB(clWindowText);
    return n;
  }
};

TEST_F(LabelFixture, AltAcceleratorFocusesTheFocusControl) {
  EXPECT_TRUE(first->Focused());
  tt::KeyPress('N', ssAlt);
  EXPECT_TRUE(target->Focused());
  // Without Alt the letter is typed into the edit; another letter does nothing.
  first->SetFocus();
  tt::KeyPress('X', ssAlt);
  EXPECT_TRUE(first->Focused());
  // A disabled label, or a FocusControl that cannot take the focus, leaves the key alone.
  label->SetEnabled(false);
  tt::KeyPress('N', ssAlt);
  EXPECT_TRUE(first->Focused());
  label->SetEnabled(true);
  target->SetEnabled(false);
  tt::KeyPress('N', ssAlt);
  EXPECT_TRUE(first->Focused());
}

// The display also sends the letter of Alt+N as text: it must not land in the control that the
// accelerator focused.
TEST_F(LabelFixture, TheAcceleratorsLetterIsNotTyped) {
  tt::KeyPress('N', ssAlt);
  tt::TypeText("n");
  EXPECT_EQ(target->Text(), "");
  tt::KeyPress('X');
  tt::TypeText("x");
  EXPECT_EQ(target->Text(), "x");
}

TEST_F(LabelFixture, FreedFocusControlIsForgotten) {
  delete target;
  EXPECT_EQ(label->FocusControl(), nullptr);
  tt::KeyPress('N', ssAlt);  // no dangling pointer followed
  EXPECT_TRUE(first->Focused());
}

TEST_F(LabelFixture, AutoSizeFitsTheTextWithoutTheMarker) {
  const int height = label->Font().GetTextMetrics().tmHeight;
  EXPECT_EQ(label->Width(), label->Font().TextWidth("Name:"));
  EXPECT_EQ(label->Height(), height);
  label->SetCaption("A && B");
  EXPECT_EQ(label->Width(), label->Font().TextWidth("A & B"));
  label->SetCaption("one\ntwo lines");
  EXPECT_EQ(label->Width(), label->Font().TextWidth("two lines"));
  EXPECT_EQ(label->Height(), 2 * height);
  // A right-aligned label grows to the left.
  label->SetCaption("x");
  label->SetAlignment(taRightJustify);
  const int right = label->Left() + label->Width();
  label->SetCaption("much longer");
  EXPECT_EQ(label->Left() + label->Width(), right);
}

TEST_F(LabelFixture, WordWrapBreaksAtSpacesWithinTheWidth) {
  const int width = label->Font().TextWidth("alpha beta");
  label->SetWordWrap(true);
  label->SetBounds(10, 40, width, 60);
  label->SetCaption("alpha beta gamma unbreakablelongword");
  EXPECT_EQ(label->Lines(width),
            (std::vector<std::string>{"alpha beta", "gamma", "unbreakablelongword"}));
  // AutoSize with WordWrap keeps the width and fits the height to the lines.
  EXPECT_EQ(label->Width(), width);
  EXPECT_EQ(label->Height(), 3 * label->Font().GetTextMetrics().tmHeight);
}

TEST_F(LabelFixture, UnderlineUnderTheAcceleratorOnly) {
  // The row one below the baseline: ink under "N", none under "ame:".
  const int row = label->Font().GetTextMetrics().tmAscent + 1;
  const int n = label->Font().TextWidth("N");
  EXPECT_EQ(InkIn(row, 0, n), n);
  EXPECT_EQ(InkIn(row, n, label->Width()), 0);
}

TEST_F(LabelFixture, DisabledIsGrayedAndTransparentShowsTheParent) {
  label->SetEnabled(false);
  tt::ProcessMessages();
  int shadow = 0, white = 0;
  for (int y = 0; y < label->Height(); ++y)
    for (int x = 0; x < label->Width(); ++x) {
      shadow += tt::PixelAt(*label, x, y) == kShadow;
      white += tt::PixelAt(*label, x, y) == kWhite;
    }
  EXPECT_GT(shadow, 10);
  EXPECT_GT(white, 10);
  EXPECT_EQ(InkIn(label->Font().GetTextMetrics().tmAscent - 2, 0, label->Width()), 0);
  // Opaque in its own colour; transparent, the parent's colour shows where there is no text.
  label->SetEnabled(true);
  label->SetParentColor(false);
  label->SetColor(0x00FF00);
  tt::ProcessMessages();
  EXPECT_EQ(tt::PixelAt(*label, label->Width() - 1, 0), 0x00FF00u);
  label->SetTransparent(true);
  tt::ProcessMessages();
  EXPECT_EQ(tt::PixelAt(*label, label->Width() - 1, 0), kFace);
}

TEST_F(LabelFixture, AlignmentAndLayoutPlaceTheText) {
  label->SetAutoSize(false);
  label->SetCaption("I");
  label->SetBounds(10, 40, 100, 40);
  const int w = label->Font().TextWidth("I");
  const int h = label->Font().GetTextMetrics().tmHeight;
  struct Case {
    TAlignment Alignment;
    TTextLayout Layout;
    int X, Y;  // where the text cell starts
  };
  const Case cases[] = {
      {taLeftJustify, tlTop, 0, 0},
      {taRightJustify, tlBottom, 100 - w, 40 - h},
      {taCenter, tlCenter, (100 - w) / 2, (40 - h) / 2},
  };
  for (const Case& c : cases) {
    label->SetAlignment(c.Alignment);
    label->SetLayout(c.Layout);
    tt::ProcessMessages();
    int minX = 1000, minY = 1000;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x)
        if (tt::PixelAt(*label, x, y) != kFace) {
          minX = std::min(minX, x);
          minY = std::min(minY, y);
        }
    // The ink starts inside the text cell, within a glyph's side bearing and internal leading.
    EXPECT_GE(minX, c.X);
    EXPECT_LE(minX, c.X + w);
    EXPECT_GE(minY, c.Y);
    EXPECT_LE(minY, c.Y + h / 2);
  }
}

TEST(LabelForm, DefaultsStoreOnlyBoundsAndValuesSurviveARoundTrip) {
  tt::HeadlessApp app;
  TForm form(nullptr);
  form.SetName("Form1");
  auto* label = new TLabel(&form);
  label->SetName("Label1");
  label->SetParent(&form);
  EXPECT_EQ(StoredNames(form), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  label->SetCaption("&Value");
  label->SetAlignment(taCenter);
  label->SetLayout(tlBottom);
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetTransparent(true);
  label->SetBounds(5, 6, 120, 30);
  TForm* copy = RoundTrip(form);
  auto* read = dynamic_cast<TLabel*>(copy->FindComponent("Label1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Caption(), "&Value");
  EXPECT_EQ(read->Alignment(), taCenter);
  EXPECT_EQ(read->Layout(), tlBottom);
  EXPECT_FALSE(read->AutoSize());
  EXPECT_TRUE(read->WordWrap());
  EXPECT_TRUE(read->Transparent());
  EXPECT_TRUE(read->ParentColor());
  EXPECT_EQ(read->BoundsRect(), (TRect{5, 6, 125, 36}));
}

}  // namespace

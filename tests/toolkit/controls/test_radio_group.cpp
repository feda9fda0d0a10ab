// TRadioGroup: buttons made from its items and laid out in columns, ItemIndex and OnClick by
// mouse, keyboard and code, the disabled look reaching its buttons, and its published defaults
// and an ItemIndex stored before its items through a form round trip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StockControlSupport.h"
#include "tk/controls/Form.h"
#include "tk/controls/RadioButton.h"
#include "tk/controls/RadioGroup.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
using namespace stocktest;
namespace tt = tk::testing;

struct RadioGroupFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TRadioGroup* group = new TRadioGroup(form);
  std::vector<int> clicks;

  RadioGroupFixture() {
    form->SetBounds(100, 100, 400, 300);
    group->SetParent(form);
    group->SetBounds(10, 10, 185, 105);
    group->SetCaption("&Units");
    group->Items().SetStrings({"&Metres", "&Feet", "&Inches"});
    group->SetOnClick([this](TObject*) { clicks.push_back(group->ItemIndex()); });
    form->Show();
    tt::ProcessMessages();
  }
  std::vector<bool> Checked() const {
    std::vector<bool> out;
    for (int i = 0; i < group->Items().Count(); ++i) out.push_back(group->Buttons(i)->Checked());
    return out;
  }
};

TEST_F(RadioGroupFixture, ButtonsFollowTheItemsInColumns) {
  ASSERT_NE(group->Buttons(2), nullptr);
  EXPECT_EQ(group->Buttons(3), nullptr);
  EXPECT_EQ(group->Buttons(1)->Caption(), "&Feet");
  // One column: 8 pixels in, the rows sharing the height under the caption.
  const int textHeight = group->Font().GetTextMetrics().tmHeight;
  const int rowHeight = (105 - textHeight - 4) / 3;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group->Buttons(i)->Left(), 8);
    EXPECT_EQ(group->Buttons(i)->Height(), rowHeight);
  }
  EXPECT_EQ(group->Buttons(1)->Top() - group->Buttons(0)->Top(), rowHeight);
  // Two columns: two buttons in the first, the third at the top of the second.
  group->SetColumns(2);
  EXPECT_EQ(group->Buttons(2)->Left(), 8 + (185 - 8 - 2) / 2);
  EXPECT_EQ(group->Buttons(2)->Top(), group->Buttons(0)->Top());
  EXPECT_EQ(group->Buttons(1)->Left(), 8);
  // Items removed take their buttons; out-of-range columns are clamped.
  group->Items().Delete(2);
  EXPECT_EQ(group->Buttons(2), nullptr);
  EXPECT_EQ(group->ControlCount(), 2);
  group->SetColumns(0);
  EXPECT_EQ(group->Columns(), 1);
}

TEST_F(RadioGroupFixture, ItemIndexByCodeMouseAndKeys) {
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
  group->SetItemIndex(1);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
  // A click on the third button.
  const TPoint p = tt::ScreenPoint(*group->Buttons(2), 6, group->Buttons(2)->Height() / 2);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_EQ(group->ItemIndex(), 2);
  // Down from the last goes round to the first; Up back.
  group->Buttons(2)->SetFocus();
  tt::KeyPress(VK_DOWN);
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_TRUE(group->Buttons(0)->Focused());
  tt::KeyPress(VK_UP);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2, 0, 2}));
  // Out of range is none; none clears every button without OnClick.
  group->SetItemIndex(7);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(clicks.size(), 4u);
  // The checked button is the group's tab stop.
  group->SetItemIndex(0);
  EXPECT_TRUE(group->Buttons(0)->TabStop());
  EXPECT_FALSE(group->Buttons(1)->TabStop());
}

TEST_F(RadioGroupFixture, DisabledGroupGraysItsButtons) {
  group->SetItemIndex(0);
  group->SetEnabled(false);
  tt::ProcessMessages();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(group->Buttons(i)->Enabled());
  // The checked circle's field in the face colour, as a disabled radio button draws it.
  TRadioButton* b = group->Buttons(0);
  const int top = (b->Height() - 12) / 2;
  EXPECT_EQ(tt::PixelAt(*b, 3, top + 3), kFace);
  // A click does nothing.
  const TPoint p = tt::ScreenPoint(*group->Buttons(1), 6, group->Buttons(1)->Height() / 2);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_EQ(group->ItemIndex(), 0);
  group->SetEnabled(true);
  EXPECT_TRUE(group->Buttons(2)->Enabled());
}

TEST(RadioGroupForm, DefaultsAndItemIndexBeforeItemsThroughARoundTrip) {
  tt::HeadlessApp app;
  TForm form(Application);
  auto* group = new TRadioGroup(&form);
  group->SetName("RadioGroup1");
  group->SetParent(&form);
  EXPECT_EQ(StoredNames(form), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  group->SetCaption("Units");
  group->SetColumns(2);
  group->Items().SetStrings({"mm", "in"});
  group->SetItemIndex(1);
  EXPECT_EQ(StoredNames(form),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption", "Columns",
                                      "ItemIndex", "Items.Strings"}));
  TForm* copy = RoundTrip(form);
  ASSERT_EQ(copy->ControlCount(), 1);
  auto* read = dynamic_cast<TRadioGroup*>(copy->Controls(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Columns(), 2);
  EXPECT_EQ(read->Items().Count(), 2);
  EXPECT_EQ(read->ItemIndex(), 1);
  EXPECT_TRUE(read->Buttons(1)->Checked());
  // The buttons are the group's own: not stored, not components of the form.
  EXPECT_EQ(copy->ComponentCount(), 1);
}

}  // namespace

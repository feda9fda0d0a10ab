// The control: Anchors and Constraints (where a control goes when its parent resizes, and the size
// limits on every bounds change), and design mode (a form and its controls in csDesigning paint as
// at run time, but their mouse, keyboard and hover input goes to the form's designer hook, so no
// control reacts, no event fires and the focus never enters a designed control).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tk/app/Application.h"
#include "tk/controls/Button.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/testing/Testing.h"
#include "tk/window/DesignerHook.h"
#include "tk/window/ScreenShot.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

struct AnchorCase {
  const char* Name;
  TAnchors Anchors;
  TRect Grown;  // after the parent grows by 100 x 60 from 300 x 200
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
  *os << c.Name;
}

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, FollowTheParentAndComeBack) {
  tt::HeadlessApp app;
  auto* parent = new TPanel(Application);
  parent->SetBounds(0, 0, 300, 200);
  parent->SetBevelOuter(bvNone);
  auto* child = new TPanel(parent);
  child->SetParent(parent);
  child->SetBounds(20, 30, 100, 40);
  child->SetAnchors(GetParam().Anchors);

  parent->SetBounds(0, 0, 400, 260);
  EXPECT_EQ(child->BoundsRect(), GetParam().Grown);
  // Shrunk below the child and grown back: exactly where it was.
  parent->SetBounds(0, 0, 50, 50);
  parent->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(child->BoundsRect(), Bounds(20, 30, 100, 40));
}

INSTANTIATE_TEST_SUITE_P(
    Control, Anchors,
    ::testing::Values(AnchorCase{"LeftTop", akLeft | akTop, Bounds(20, 30, 100, 40)},
                      AnchorCase{"Right", akTop | akRight, Bounds(120, 30, 100, 40)},
                      AnchorCase{"LeftRight", akLeft | akTop | akRight, Bounds(20, 30, 200, 40)},
                      AnchorCase{"Bottom", akLeft | akBottom, Bounds(20, 90, 100, 40)},
                      AnchorCase{"AllFour", akLeft | akTop | akRight | akBottom,
                                 Bounds(20, 30, 200, 100)},
                      AnchorCase{"None", 0, Bounds(70, 60, 100, 40)}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(Constraints, LimitEveryBoundsChange) {
  tt::HeadlessApp app;
  auto* parent = new TPanel(Application);
  parent->SetBounds(0, 0, 300, 200);
  parent->SetBevelOuter(bvNone);
  auto* child = new TPanel(parent);
  child->SetParent(parent);
  child->SetBounds(10, 10, 100, 40);
  // Setting the limits brings the present size within them.
  child->SetConstraints({.MinWidth = 120, .MinHeight = 0, .MaxWidth = 150, .MaxHeight = 30});
  EXPECT_EQ(child->BoundsRect(), Bounds(10, 10, 120, 30));
  child->SetBounds(10, 10, 500, 500);
  EXPECT_EQ(child->BoundsRect(), Bounds(10, 10, 150, 30));
  child->SetWidth(5);
  EXPECT_EQ(child->Width(), 120);
  // Stretched by its anchors, it still stops at the maximum.
  child->SetAnchors(akLeft | akTop | akRight);
  parent->SetWidth(600);
  EXPECT_EQ(child->Width(), 150);
  // No limits: 0 means none.
  child->SetConstraints({});
  child->SetBounds(10, 10, 5, 500);
  EXPECT_EQ(child->BoundsRect(), Bounds(10, 10, 5, 500));
}

// Guards against a form that loads with a size no window can have and then fails to show
// ("TBitmap: 88081144 x 213 pixels is too large"): sizes are bounded where they are set.
TEST(Constraints, SizesStopAtTheWindowLimit) {
  tt::HeadlessApp app;
  TClassRegistry classes;
  RegisterStockClasses(classes);
  TForm form(nullptr);
  ReadComponent(ReadTextForm("object Form1: TForm\n  Width = 88081152\n  Height = 213\n"
                             "  object P: TPanel\n    Height = 2147483647\n  end\nend\n"),
                form, classes);
  EXPECT_EQ(form.Width(), 32767);
  EXPECT_EQ(form.Height(), 213);
  auto* panel = static_cast<TPanel*>(form.FindComponent("P"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Height(), 32767);
  // A maximum constraint above the limit does not lift it.
  panel->SetConstraints({.MinWidth = 0, .MinHeight = 0, .MaxWidth = 40000, .MaxHeight = 0});
  panel->SetWidth(40000);
  EXPECT_EQ(panel->Width(), 32767);
  EXPECT_NO_THROW(form.Show());
  tt::ProcessMessages();
}

struct TRecordingHook : IDesignerHook {
  std::vector<std::string> Seen;
  bool IsDesignMsg(TControl* sender, TMessage& message) override {
    Seen.push_back(sender->Name() + ":" + std::to_string(message.Msg));
    return true;
  }
  bool Saw(const std::string& name, std::uint32_t msg) const {
    return std::find(Seen.begin(), Seen.end(), name + ":" + std::to_string(msg)) != Seen.end();
  }
};

struct DesignMode : ::testing::Test {
  std::vector<std::string> events;
  TRecordingHook hook;
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TCustomEdit* edit = new TCustomEdit(form);
  TButton* button = new TButton(form);

  void SetUp() override {
    form->SetName("Form1");
    form->SetBounds(100, 100, 320, 209);
    edit->SetName("Edit1");
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 21);
    edit->SetText("abc");
    button->SetName("Button1");
    button->SetParent(form);
    button->SetBounds(10, 50, 75, 25);
    button->SetDefault(true);
    edit->SetOnEnter([this](TObject*) { events.push_back("edit enter"); });
    edit->SetOnMouseDown(
        [this](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("edit down"); });
    edit->SetOnKeyPress([this](TObject*, char32_t&) { events.push_back("edit key"); });
    button->SetOnClick([this](TObject*) { events.push_back("button click"); });
    button->SetOnEnter([this](TObject*) { events.push_back("button enter"); });
  }
  void Design() {
    form->SetDesigning(true);
    form->SetDesigner(&hook);
  }
};

TEST_F(DesignMode, SettingItReachesEveryOwnedComponentAndThoseCreatedLater) {
  Design();
  EXPECT_TRUE(edit->HasState(csDesigning));
  EXPECT_TRUE(button->HasState(csDesigning));
  // Guards against a control added by the designer after the form was read taking input.
  auto* later = new TPanel(form);
  EXPECT_TRUE(later->HasState(csDesigning));
  form->SetDesigning(false);
  EXPECT_FALSE(later->HasState(csDesigning));
  EXPECT_FALSE(edit->HasState(csDesigning));
}

TEST_F(DesignMode, MouseAndKeysGoToTheDesignerAndNoControlReacts) {
  Design();
  form->Show();
  tt::ProcessMessages();
  events.clear();
  tt::Click(tt::ScreenPoint(*edit, 5, 5).X, tt::ScreenPoint(*edit, 5, 5).Y);
  tt::Click(tt::ScreenPoint(*button, 5, 5).X, tt::ScreenPoint(*button, 5, 5).Y);
  tt::TypeText("xy");
  tt::KeyPress(VK_TAB);
  tt::KeyPress(VK_RETURN);
  tt::ProcessMessages();
  EXPECT_EQ(events, std::vector<std::string>{});
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_TRUE(hook.Saw("Edit1", WM_LBUTTONDOWN));
  EXPECT_TRUE(hook.Saw("Button1", WM_LBUTTONUP));
  // The designed form holds the focus, so its keys reach the designer through it.
  EXPECT_EQ(FindControl(GetFocus()), form);
  EXPECT_TRUE(hook.Saw("Form1", WM_KEYDOWN));
  EXPECT_TRUE(hook.Saw("Form1", WM_CHAR));
}

TEST_F(DesignMode, HoverIsTheDesignersToo) {
  Design();
  form->Show();
  tt::ProcessMessages();
  const TPoint p = tt::ScreenPoint(*button, 5, 5);
  tt::MouseMove(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_TRUE(hook.Saw("Button1", CM_MOUSEENTER));
  EXPECT_TRUE(hook.Saw("Button1", WM_MOUSEMOVE));
}

TEST_F(DesignMode, FocusingADesignedControlFocusesItsForm) {
  Design();
  form->Show();
  tt::ProcessMessages();
  edit->SetFocus();
  EXPECT_EQ(FindControl(GetFocus()), form);
  EXPECT_EQ(events, std::vector<std::string>{});
}

TEST_F(DesignMode, ControlsPaintAsAtRunTime) {
  form->Show();
  tt::ProcessMessages();
  TBitmap running = ScreenShot(*form);
  form->Hide();
  Design();
  form->Show();
  tt::ProcessMessages();
  TBitmap designing = ScreenShot(*form);
  ASSERT_EQ(running.Width(), designing.Width());
  ASSERT_EQ(running.Height(), designing.Height());
  // The run-time picture has the edit focused (caret); compare the button and the area below.
  for (int y = 45; y < running.Height(); ++y)
    EXPECT_EQ(std::memcmp(running.ScanLine(y), designing.ScanLine(y),
                          sizeof(std::uint32_t) * static_cast<size_t>(running.Width())),
              0)
        << "row " << y;
}

TEST_F(DesignMode, WithoutDesignInputReachesTheControlsAgain) {
  Design();
  form->SetDesigning(false);
  form->Show();
  tt::ProcessMessages();
  events.clear();
  const TPoint p = tt::ScreenPoint(*button, 5, 5);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_NE(std::find(events.begin(), events.end(), "button click"), events.end());
  EXPECT_TRUE(hook.Seen.empty());
}

}  // namespace

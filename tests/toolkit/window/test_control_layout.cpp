// Anchors and Constraints: where a control goes when its parent resizes, and the size limits on
// every bounds change.

#include <gtest/gtest.h>

#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/testing/Testing.h"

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

}  // namespace

// The spin edit keeps room for one line of text and the gauge strip.

#include "SpinEditFixture.h"

namespace kelo::testing {
namespace {

using SpinEditHeight = SpinEditFixture;

// Guards against the edit's own standard height (21) squeezing the gauge into the text.
TEST_F(SpinEditHeight, ShownControlIsRaisedToTheRequiredHeight) {
  EXPECT_EQ(edit->RequiredHeight(), 13 + 13 / 4 + 4 + 2 + 5 + 1);
  EXPECT_EQ(edit->Height(), 28);
  edit->SetHeight(10);
  EXPECT_EQ(edit->Height(), 28);
  EXPECT_EQ(edit->Gauge()->Top(), 28 - 5 - 5);
  EXPECT_EQ(edit->Gauge()->Height(), 7);
}

// Guards against a taller gauge strip that does not raise the minimum at the next size change.
TEST_F(SpinEditHeight, TallerGaugeRaisesTheMinimumAtTheNextResize) {
  edit->SetGuageHeight(10);
  EXPECT_EQ(edit->Height(), 28);  // writing the gauge height does not resize by itself
  EXPECT_EQ(edit->Gauge()->Top(), 13);
  EXPECT_EQ(edit->Gauge()->Height(), 12);
  edit->SetHeight(20);
  EXPECT_EQ(edit->Height(), 33);
}

}  // namespace
}  // namespace kelo::testing

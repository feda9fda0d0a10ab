#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "tk/graphics/RasterOp.h"

namespace {

using namespace tk;
using tk::test::kNamedRops;

// Guards against a wrong bit order (P<<2 | S<<1 | D) in the generic ternary operation: with
// P = 0xF0, S = 0xCC, D = 0xAA in every byte the result is the operation's index byte itself.
TEST(RasterOp, EveryIndexIsItsOwnTruthTable) {
  for (std::uint32_t index = 0; index < 256; ++index) {
    const std::uint32_t rop = index << 16;
    EXPECT_EQ(ApplyRop3(rop, 0xF0F0F0, 0xCCCCCC, 0xAAAAAA), index * 0x010101u) << index;
  }
}

// Guards against a named operation constant with the wrong index byte.
TEST(RasterOp, NamedOperationsComputeTheirFormula) {
  const TColor samples[] = {0x000000, 0xFFFFFF, 0x123456, 0xA5C3F0, 0x0F0F0F};
  for (const auto& c : kNamedRops) {
    for (TColor p : samples) {
      for (TColor s : samples) {
        for (TColor d : samples) {
          EXPECT_EQ(ApplyRop3(c.Rop, p, s, d), c.Expected(p, s, d) & 0xFFFFFF)
              << c.Name << std::hex << " p=" << p << " s=" << s << " d=" << d;
        }
      }
    }
  }
}

}  // namespace

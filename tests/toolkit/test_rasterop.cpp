#include <gtest/gtest.h>

#include "tk/RasterOp.h"

namespace {

using namespace tk;

// Guards against a wrong bit order (P<<2 | S<<1 | D) in the generic ternary operation: with
// P = 0xF0, S = 0xCC, D = 0xAA in every byte the result is the operation's index byte itself.
TEST(RasterOp, EveryIndexIsItsOwnTruthTable) {
  for (std::uint32_t index = 0; index < 256; ++index) {
    const std::uint32_t rop = index << 16;
    EXPECT_EQ(ApplyRop3(rop, 0xF0F0F0, 0xCCCCCC, 0xAAAAAA), index * 0x010101u) << index;
  }
}

struct TRopCase {
  const char* Name;
  std::uint32_t Rop;
  TColor (*Expected)(TColor p, TColor s, TColor d);
};

// Guards against a named operation constant with the wrong index byte.
TEST(RasterOp, NamedOperationsComputeTheirFormula) {
  const TRopCase cases[] = {
      {"SRCCOPY", SRCCOPY, [](TColor, TColor s, TColor) { return s; }},
      {"SRCPAINT", SRCPAINT, [](TColor, TColor s, TColor d) { return s | d; }},
      {"SRCAND", SRCAND, [](TColor, TColor s, TColor d) { return s & d; }},
      {"SRCINVERT", SRCINVERT, [](TColor, TColor s, TColor d) { return s ^ d; }},
      {"SRCERASE", SRCERASE, [](TColor, TColor s, TColor d) { return s & ~d; }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](TColor, TColor s, TColor) { return ~s; }},
      {"NOTSRCERASE", NOTSRCERASE, [](TColor, TColor s, TColor d) { return ~(s | d); }},
      {"MERGECOPY", MERGECOPY, [](TColor p, TColor s, TColor) { return p & s; }},
      {"MERGEPAINT", MERGEPAINT, [](TColor, TColor s, TColor d) { return ~s | d; }},
      {"PATCOPY", PATCOPY, [](TColor p, TColor, TColor) { return p; }},
      {"PATPAINT", PATPAINT, [](TColor p, TColor s, TColor d) { return p | ~s | d; }},
      {"PATINVERT", PATINVERT, [](TColor p, TColor, TColor d) { return p ^ d; }},
      {"DSTINVERT", DSTINVERT, [](TColor, TColor, TColor d) { return ~d; }},
      {"BLACKNESS", BLACKNESS, [](TColor, TColor, TColor) { return TColor{0}; }},
      {"WHITENESS", WHITENESS, [](TColor, TColor, TColor) { return TColor{0xFFFFFF}; }},
  };
  const TColor samples[] = {0x000000, 0xFFFFFF, 0x123456, 0xA5C3F0, 0x0F0F0F};
  for (const auto& c : cases) {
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

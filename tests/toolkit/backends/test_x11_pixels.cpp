// The X11 backend's pixel conversion: the toolkit's colours (0x00BBGGRR) to the visual's pixels.

#include <gtest/gtest.h>

#include <vector>

#include "X11Pixels.h"

namespace tk::x11 {
namespace {

// The cases expect the bit position of the mask's lowest set bit, so 0xFF000000 gives 24, and an
// empty mask gives 0.
TEST(X11Pixels, ChannelShiftsFromMasks) {
  EXPECT_EQ(ShiftOfMask(0xFF0000), 16);
  EXPECT_EQ(ShiftOfMask(0x00FF00), 8);
  EXPECT_EQ(ShiftOfMask(0x0000FF), 0);
  EXPECT_EQ(ShiftOfMask(0xFF000000ul), 24);
  EXPECT_EQ(ShiftOfMask(0), 0);
}

struct RowCase {
  TPixelLayout Layout;
  int Scale;
  std::vector<std::uint32_t> Source;
  std::vector<std::uint32_t> Expected;
};

TEST(X11Pixels, RowsInTheVisualsLayoutAndScale) {
  // Each layout lists the red, green and blue shifts; rgbHigh moves red 0x11 of 0x00332211 to bit
  // 24, giving 0x11223300.
  const TPixelLayout rgb{16, 8, 0}, bgr{0, 8, 16}, rgbHigh{24, 16, 8};
  // 0x00BBGGRR: the classic face 0x00C8D0D4 is red 0xD4, green 0xD0, blue 0xC8.
  const RowCase cases[] = {
      {rgb,
       1,
       {0x00C8D0D4, 0x000000FF, 0x00FF0000, 0x0000FF00},
       {0x00D4D0C8, 0x00FF0000, 0x000000FF, 0x0000FF00}},
      {bgr, 1, {0x00C8D0D4, 0x000000FF}, {0x00C8D0D4, 0x000000FF}},
      {rgbHigh, 1, {0x00332211}, {0x11223300}},
      {rgb, 2, {0x00332211, 0x00000001}, {0x00112233, 0x00112233, 0x00010000, 0x00010000}},
      {rgb, 3, {0x00FFFFFF}, {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}},
      {bgr, 2, {0x00332211}, {0x00332211, 0x00332211}},
  };
  for (const RowCase& c : cases) {
    // One slot beyond the expected row holds a marker, so any write past the scaled row shows at
    // the end.
    std::vector<std::uint32_t> out(c.Expected.size() + 1, 0xDEADBEEF);
    // Each source pixel is expected Scale times side by side, so two pixels at scale 2 fill four
    // slots.
    ConvertRow(c.Source.data(), static_cast<int>(c.Source.size()), out.data(), c.Layout, c.Scale);
    EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.end() - 1), c.Expected)
        << "scale " << c.Scale << " red shift " << c.Layout.RedShift;
    EXPECT_EQ(out.back(), 0xDEADBEEF) << "wrote past the row";
  }
}

}  // namespace
}  // namespace tk::x11

// The headless backend's screen: what a present copies from a window's back buffer.

#include <gtest/gtest.h>

#include "tk/backends/HeadlessBackend.h"
#include "tk/graphics/Bitmap.h"

using namespace tk;

namespace {

// Every pixel of a different colour, so that a copy from the wrong row or column shows.
TBitmap NumberedBitmap(int width, int height, std::uint32_t base) {
  TBitmap b;
  b.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.ScanLine(y)[x] = base + std::uint32_t(y * width + x);
  return b;
}

// A present copies exactly the part of the area that lies on the surface, whole rows (one block)
// or a part of each row, and leaves every other pixel as the last present left it.
TEST(HeadlessPresent, CopiesExactlyTheAreaOnTheSurface) {
  constexpr int kW = 37, kH = 23;
  struct TCase {
    const char* Name;
    TRect Area;
    TRect Copied;  // the area on the surface
  };
  const TCase cases[] = {
      {"whole rows", {0, 4, kW, 9}, {0, 4, kW, 9}},
      {"the whole surface", {0, 0, kW, kH}, {0, 0, kW, kH}},
      {"part of each row", {3, 2, 20, 11}, {3, 2, 20, 11}},
      {"one pixel", {kW - 1, kH - 1, kW, kH}, {kW - 1, kH - 1, kW, kH}},
      {"partly off the surface", {-5, 18, kW + 5, kH + 9}, {0, 18, kW, kH}},
      {"off the surface", {kW, 0, kW + 10, kH}, {}},
      {"empty", {5, 5, 5, 9}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THeadlessBackend backend;
    TSurfaceParams params;
    params.Bounds = Bounds(10, 10, kW, kH);
    const TSurfaceId surface = backend.CreateSurface(params);
    const TBitmap before = NumberedBitmap(kW, kH, 0x100000);
    backend.Present(surface, before, {0, 0, kW, kH});
    const TBitmap after = NumberedBitmap(kW, kH, 0x800000);
    backend.Present(surface, after, c.Area);

    const TBitmap& screen = backend.FindSurface(surface)->Pixels;
    ASSERT_EQ(screen.Width(), kW);
    ASSERT_EQ(screen.Height(), kH);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool copied =
            x >= c.Copied.Left && x < c.Copied.Right && y >= c.Copied.Top && y < c.Copied.Bottom;
        const TBitmap& expected = copied ? after : before;
        if (screen.ScanLine(y)[x] != expected.ScanLine(y)[x]) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(backend.FindSurface(surface)->PresentCount, 2);
  }
}

}  // namespace

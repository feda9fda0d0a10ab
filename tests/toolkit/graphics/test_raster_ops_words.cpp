// The word-wide raster operations and the row loops of copies and lines against a plain
// evaluation: one pixel at a time, one bit at a time, straight from the truth table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "CanvasTestSupport.h"
#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/RasterOp.h"
#include "tk/graphics/Region.h"

namespace {

using namespace tk;

// Bit b of the result is bit (P << 2 | S << 1 | D) of the table, for the 24 colour bits.
TColor ReferenceRop(std::uint32_t rop, TColor p, TColor s, TColor d) {
  const unsigned table = (rop >> 16) & 0xFF;
  TColor result = 0;
  for (unsigned b = 0; b < 24; ++b) {
    const unsigned i = ((p >> b) & 1u) << 2 | ((s >> b) & 1u) << 1 | ((d >> b) & 1u);
    result |= TColor((table >> i) & 1u) << b;
  }
  return result;
}

// Pixels with random colour bits and a random top byte, which every operation must ignore.
void FillRandom(TBitmap& bitmap, std::mt19937& rng) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.ScanLine(y)[x] = rng();
  }
}

std::vector<std::uint32_t> Snapshot(const TBitmap& bitmap) {
  return {bitmap.Bits(), bitmap.Bits() + std::size_t(bitmap.Width()) * bitmap.Height()};
}

// Source pixel (x, y) of a snapshot, black outside it.
TColor At(const std::vector<std::uint32_t>& pixels, int width, int height, int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return clBlack;
  return pixels[std::size_t(y) * width + x] & 0xFFFFFF;
}

// Guards against a wrong mask in the word-wide evaluation for any code.
TEST(RasterOpWords, EveryCodeMatchesTheBitByBitEvaluation) {
  std::mt19937 rng(7);
  for (std::uint32_t index = 0; index < 256; ++index) {
    const std::uint32_t rop = index << 16 | 0x1234;  // the low word does not count
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t p = rng(), s = rng(), d = rng();
      ASSERT_EQ(ApplyRop3(rop, p, s, d), ReferenceRop(rop, p, s, d)) << index;
    }
    // P and D in every combination of bits, S all 0 against all 1.
    const bool readsSource =
        ReferenceRop(rop, 0xF0F0F0, 0, 0xCCCCCC) != ReferenceRop(rop, 0xF0F0F0, 0xFFFFFF, 0xCCCCCC);
    EXPECT_EQ(RopReadsSource(rop), readsSource) << index;
  }
}

// Guards against the row loops: a fast path computing the wrong operation, a vector loop's
// tail, source columns and rows outside the source (they read black), the clip, the skipped
// source read of operations that ignore it, and copies whose source lies wholly inside its
// bitmap (all rows of a clip part in one call) disagreeing with those row by row.
TEST(RasterOpWords, CopyRectMatchesThePixelByPixelEvaluationForEveryCode) {
  std::mt19937 rng(11);
  TBitmap source(23, 9), target(29, 11);
  TRegion clip(TRect{1, 0, 27, 11});
  clip.Subtract({10, 4, 13, 6});
  TCanvas canvas;
  canvas.SetTarget(target.Buffer(), {2, 1}, clip);
  for (std::uint32_t round = 0; round < 4 * 256; ++round) {
    const std::uint32_t index = round % 256;
    const bool sourceInside = round >= 2 * 256;
    FillRandom(source, rng);
    FillRandom(target, rng);
    const std::uint32_t rop = index << 16;
    const TColor pattern = rng() & 0xFFFFFF;
    canvas.Brush().SetColor(pattern);
    canvas.SetCopyMode(rop);
    // Logical destination and source rectangles of equal size; the source sticks out of its
    // bitmap on the left and at the bottom, the destination out of the target on the right.
    const int w = 1 + int(rng() % (sourceInside ? 23 : 27)),
              h = 1 + int(rng() % (sourceInside ? 9 : 10));
    const int sx = sourceInside ? int(rng() % (24 - w)) : int(rng() % 8) - 4;
    const int sy = sourceInside ? int(rng() % (10 - h)) : int(rng() % 8) - 2;
    const int dx = int(rng() % 8) - 3, dy = int(rng() % 5) - 2;
    const auto before = Snapshot(target);
    const auto pixels = Snapshot(source);
    canvas.CopyRect(Bounds(dx, dy, w, h), source.Canvas(), Bounds(sx, sy, w, h));
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        const int lx = x - 2, ly = y - 1;
        const bool written =
            lx >= dx && lx < dx + w && ly >= dy && ly < dy + h && clip.Contains({x, y});
        const std::uint32_t old = before[std::size_t(y) * target.Width() + x];
        const std::uint32_t expected =
            written ? ReferenceRop(rop, pattern, At(pixels, 23, 9, sx + lx - dx, sy + ly - dy),
                                   old & 0xFFFFFF)
                    : old;
        ASSERT_EQ(target.ScanLine(y)[x], expected) << "code " << index << " at " << x << "," << y;
      }
    }
  }
}

// Guards against reading pixels a copy within one bitmap has already written, in every
// direction, and against in-place copies being treated differently.
TEST(RasterOpWords, OverlappingCopyWithinOneBitmapReadsTheOriginalPixels) {
  std::mt19937 rng(5);
  TBitmap bitmap(17, 13);
  const TPoint shifts[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {3, 2}, {-2, -3}};
  for (std::uint32_t index = 0; index < 256; index += 5) {
    for (const TPoint shift : shifts) {
      FillRandom(bitmap, rng);
      const std::uint32_t rop = index << 16;
      TCanvas& canvas = bitmap.Canvas();
      canvas.SetCopyMode(rop);
      canvas.Brush().SetColor(0x5A3C96);
      const auto before = Snapshot(bitmap);
      const TRect src{3, 3, 14, 10};
      const TRect dst = src.Offset(shift.X, shift.Y);
      canvas.CopyRect(dst, canvas, src);
      for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 17; ++x) {
          const std::uint32_t old = before[std::size_t(y) * 17 + x];
          const std::uint32_t expected =
              dst.Contains({x, y})
                  ? ReferenceRop(rop, 0x5A3C96, At(before, 17, 13, x - shift.X, y - shift.Y),
                                 old & 0xFFFFFF)
                  : old;
          ASSERT_EQ(bitmap.ScanLine(y)[x], expected) << "code " << index << " shift " << shift.X
                                                     << "," << shift.Y << " at " << x << "," << y;
        }
      }
    }
  }
}

// Guards against the fills of horizontal and vertical pen lines differing from stamping the
// pen's square on every point of the line, for each width and direction, and lines running out
// of the bitmap.
TEST(RasterOpWords, StraightPenLinesCoverTheSamePixelsAsStampedPoints) {
  struct TCase {
    TPoint From, To;
  };
  const TCase cases[] = {{{2, 5}, {12, 5}},
                         {{12, 6}, {3, 6}},
                         {{7, 1}, {7, 10}},
                         {{6, 11}, {6, 2}},
                         {{-4, 3}, {20, 3}}};
  for (const TCase& c : cases) {
    for (int width = 1; width <= 4; ++width) {
      TBitmap bitmap = test::MakeBitmap(15, 13);
      TCanvas& canvas = bitmap.Canvas();
      canvas.Pen().SetColor(test::kInk);
      canvas.Pen().SetWidth(width);
      canvas.MoveTo(c.From.X, c.From.Y);
      canvas.LineTo(c.To.X, c.To.Y);
      TBitmap expected = test::MakeBitmap(15, 13);
      const int steps = std::max(std::abs(c.To.X - c.From.X), std::abs(c.To.Y - c.From.Y));
      const int sx = c.To.X > c.From.X ? 1 : c.To.X < c.From.X ? -1 : 0;
      const int sy = c.To.Y > c.From.Y ? 1 : c.To.Y < c.From.Y ? -1 : 0;
      for (int i = 0; i < steps; ++i) {
        const int l = c.From.X + i * sx - width / 2, t = c.From.Y + i * sy - width / 2;
        for (int y = std::max(t, 0); y < std::min(t + width, 13); ++y) {
          for (int x = std::max(l, 0); x < std::min(l + width, 15); ++x) {
            expected.ScanLine(y)[x] = test::kInk;
          }
        }
      }
      EXPECT_EQ(test::Art(bitmap), test::Art(expected))
          << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y << " width " << width;
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tk/graphics/Region.h"

namespace {

using namespace tk;

int Area(const TRegion& region) {
  int area = 0;
  for (const TRect& r : region.Rects()) area += r.Width() * r.Height();
  return area;
}

bool Disjoint(const TRegion& region) {
  const auto& rects = region.Rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      if (!Intersect(rects[i], rects[j]).IsEmpty()) return false;
    }
  }
  return true;
}

// Guards against a hole punched by Subtract being still covered, or the frame around it lost.
TEST(Region, SubtractLeavesAFrameAroundAHole) {
  TRegion region({0, 0, 10, 10});
  region.Subtract({3, 3, 6, 6});
  EXPECT_EQ(Area(region), 100 - 9);
  EXPECT_TRUE(Disjoint(region));
  EXPECT_FALSE(region.Contains({3, 3}));
  EXPECT_FALSE(region.Contains({5, 5}));
  EXPECT_TRUE(region.Contains({6, 6}));
  EXPECT_TRUE(region.Contains({2, 4}));
  EXPECT_EQ(region.Bounds(), Rect(0, 0, 10, 10));
}

// A one-part region cut by a rectangle in every position against it (inside, over each edge and
// corner, covering it, beside it, empty) holds exactly the points of the part outside the cut, in
// disjoint parts, and a second cut carries on from the result.
TEST(Region, SubtractFromOneRectangleInEveryPosition) {
  const TRect part{2, 3, 9, 8};
  const int edges[] = {0, 2, 3, 5, 8, 9, 11};
  for (int l : edges)
    for (int t : edges)
      for (int r : edges)
        for (int b : edges) {
          const TRect cut{l, t, r, b};
          TRegion region(part);
          region.Subtract(cut);
          ASSERT_TRUE(Disjoint(region));
          for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
              const bool expected = part.Contains({x, y}) && !cut.Contains({x, y});
              ASSERT_EQ(region.Contains({x, y}), expected)
                  << "cut " << l << "," << t << "," << r << "," << b << " at " << x << "," << y;
            }
          region.Subtract({4, 4, 6, 6});
          const TRect hole{4, 4, 6, 6};
          for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
              const TPoint p{x, y};
              const bool expected = part.Contains(p) && !cut.Contains(p) && !hole.Contains(p);
              ASSERT_EQ(region.Contains(p), expected);
            }
        }
}

// Guards against overlapping parts (double painting) when rectangles are added over each other.
TEST(Region, AddCoversTheUnionWithoutOverlap) {
  TRegion region({0, 0, 4, 4});
  region.Add({2, 2, 6, 6});
  EXPECT_EQ(Area(region), 16 + 16 - 4);
  EXPECT_TRUE(Disjoint(region));
  EXPECT_EQ(region.Bounds(), Rect(0, 0, 6, 6));
}

// Guards against intersection keeping parts outside the rectangle or moving by the wrong offset.
TEST(Region, IntersectAndOffset) {
  TRegion region({0, 0, 10, 10});
  region.Subtract({0, 0, 5, 10});
  region.IntersectWith(Rect(3, 3, 8, 8));
  EXPECT_EQ(region.Bounds(), Rect(5, 3, 8, 8));
  region.Offset(10, -3);
  EXPECT_EQ(region.Bounds(), Rect(15, 0, 18, 5));
  EXPECT_TRUE(region.Contains({15, 0}));
  EXPECT_FALSE(region.Contains({18, 0}));
}

// Guards against empty rectangles entering a region and making it look non-empty.
TEST(Region, EmptyCases) {
  EXPECT_TRUE(TRegion().IsEmpty());
  EXPECT_TRUE(TRegion({5, 5, 5, 10}).IsEmpty());
  TRegion region({0, 0, 4, 4});
  region.Subtract({-1, -1, 5, 5});
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_TRUE(region.Bounds().IsEmpty());
}

// Guards against region-region intersection producing overlapping or missing parts.
TEST(Region, IntersectWithRegion) {
  TRegion a({0, 0, 10, 10});
  a.Subtract({4, 0, 6, 10});
  TRegion b({0, 4, 10, 6});
  a.IntersectWith(b);
  EXPECT_EQ(Area(a), 2 * 8);
  EXPECT_TRUE(Disjoint(a));
  EXPECT_FALSE(a.Contains({5, 5}));
}

// Guards against regions that fragment: every later paint step walks each part, so the bands a
// subtraction leaves beside each other are joined again.
TEST(Region, SubtractJoinsBandsThatShareAWholeEdge) {
  TRegion region({0, 0, 5, 10});
  region.Add({5, 0, 10, 10});
  region.Subtract({0, 4, 10, 6});
  EXPECT_EQ(region.Rects().size(), 2u);
  EXPECT_EQ(Area(region), 80);
  EXPECT_TRUE(Disjoint(region));
  EXPECT_TRUE(region.Contains({9, 3}));
  EXPECT_FALSE(region.Contains({9, 4}));
  EXPECT_TRUE(region.Contains({0, 6}));
}

// A region against a plain set of pixels over long random runs of every operation: the shortcuts
// (one part, a cut that misses every part, an added area apart from the others, more parts than
// are kept inline) must give the same pixels as the general paths, in disjoint parts.
TEST(Region, RandomOperationsMatchAPixelSet) {
  constexpr int kSide = 24;
  using Pixels = std::array<std::array<bool, kSide>, kSide>;
  std::mt19937 random(21);
  const auto coord = [&random] { return int(random() % (kSide + 4)) - 2; };
  const auto rect = [&] {
    const int l = coord(), t = coord();
    return TRect{l, t, l + int(random() % 12), t + int(random() % 12)};
  };
  for (int run = 0; run < 300; ++run) {
    TRegion region;
    Pixels model{};
    for (int step = 0; step < 12; ++step) {
      const TRect r = rect();
      const int op = int(random() % 5);
      TRegion other(r);
      if (op == 4) other.Add(rect());
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const bool inR = other.Contains({x, y});
          bool& p = model[y][x];
          p = op == 0 || op == 4 ? p || inR : op == 1 ? p && !inR : op == 2 ? p && inR : p;
        }
      if (op == 0) region.Add(r);
      if (op == 1) region.Subtract(r);
      if (op == 2) region.IntersectWith(r);
      if (op == 3) region = TRegion(region);
      if (op == 4) region.Add(other);
      ASSERT_TRUE(Disjoint(region)) << "run " << run << " step " << step;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          ASSERT_EQ(region.Contains({x, y}), model[y][x])
              << "run " << run << " step " << step << " op " << op << " at " << x << "," << y;
    }
  }
}

}  // namespace

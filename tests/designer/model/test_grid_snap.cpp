// The 8-pixel grid: positions round to the nearest multiple, halves up, negatives too; a dragged
// rectangle is normalised whichever way it was dragged.

#include <gtest/gtest.h>

#include "GridSnap.h"

using kelo::designer::DraggedRect;
using kelo::designer::SnapToGrid;

TEST(GridSnap, RoundsToTheNearestMultiple) {
  struct Case {
    int in, out;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 8}, Case{11, 8}, Case{12, 16}, Case{16, 16},
                        Case{-3, 0}, Case{-4, 0}, Case{-5, -8}, Case{-12, -8}, Case{-13, -16}})
    EXPECT_EQ(SnapToGrid(c.in), c.out) << c.in;
  EXPECT_EQ(SnapToGrid(13, 1), 13);
}

TEST(GridSnap, DraggedRectInEveryDirection) {
  struct Case {
    tk::TPoint from, to;
    bool snap;
    tk::TRect out;
  };
  for (const Case& c : {
           Case{{10, 10}, {50, 30}, true, {8, 8, 48, 32}},
           Case{{50, 30}, {10, 10}, true, {8, 8, 48, 32}},
           Case{{10, 10}, {50, 30}, false, {10, 10, 50, 30}},
           // A click without a drag still makes a rectangle of at least one pixel.
           Case{{10, 10}, {10, 10}, true, {8, 8, 9, 9}},
           Case{{10, 10}, {10, 10}, false, {10, 10, 11, 11}},
       })
    EXPECT_EQ(DraggedRect(c.from, c.to, c.snap), c.out);
}

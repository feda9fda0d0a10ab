// Align and size commands line the selection up with its first rectangle, which stays put.

#include <gtest/gtest.h>

#include <vector>

#include "AlignRects.h"

using namespace kelo::designer;

// Each expected rectangle can be traced from the first one, Bounds(10, 20, 100, 30), whose right
// is 110, bottom 50, centre x 60 and centre y 35. For Rights, the second rectangle (width 40)
// starts at 70 and the third (width 20) at 90. For Bottoms, the heights 10 and 50 give tops 40 and
// 0.
TEST(AlignRects, EachCommandAgainstTheFirstRectangle) {
  const std::vector<tk::TRect> in{tk::Bounds(10, 20, 100, 30), tk::Bounds(50, 70, 40, 10),
                                  tk::Bounds(5, 100, 20, 50)};
  struct Case {
    TAlignCommand command;
    tk::TRect second, third;
  };
  // Every case keeps each rectangle's other coordinates and size, and changes only the one that
  // the command sets.
  for (const Case& c : {
           Case{TAlignCommand::Lefts, tk::Bounds(10, 70, 40, 10), tk::Bounds(10, 100, 20, 50)},
           Case{TAlignCommand::Rights, tk::Bounds(70, 70, 40, 10), tk::Bounds(90, 100, 20, 50)},
           Case{TAlignCommand::Tops, tk::Bounds(50, 20, 40, 10), tk::Bounds(5, 20, 20, 50)},
           Case{TAlignCommand::Bottoms, tk::Bounds(50, 40, 40, 10), tk::Bounds(5, 0, 20, 50)},
           Case{TAlignCommand::HorizontalCentres, tk::Bounds(40, 70, 40, 10),
                tk::Bounds(50, 100, 20, 50)},
           Case{TAlignCommand::VerticalCentres, tk::Bounds(50, 30, 40, 10),
                tk::Bounds(5, 10, 20, 50)},
           Case{TAlignCommand::SameWidth, tk::Bounds(50, 70, 100, 10), tk::Bounds(5, 100, 100, 50)},
           Case{TAlignCommand::SameHeight, tk::Bounds(50, 70, 40, 30), tk::Bounds(5, 100, 20, 30)},
       }) {
    const std::vector<tk::TRect> out = AlignRects(in, c.command);
    // The first rectangle is the reference, so every command must return it unchanged.
    EXPECT_EQ(out[0], in[0]);
    EXPECT_EQ(out[1], c.second) << static_cast<int>(c.command);
    EXPECT_EQ(out[2], c.third) << static_cast<int>(c.command);
  }
}

// A lone rectangle is its own reference, so even Rights leaves it where it is.
TEST(AlignRects, OneRectangleIsLeftAlone) {
  EXPECT_EQ(AlignRects({tk::Bounds(1, 2, 3, 4)}, TAlignCommand::Rights),
            std::vector<tk::TRect>{tk::Bounds(1, 2, 3, 4)});
}

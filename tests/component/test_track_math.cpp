// Popup track arithmetic: value -> track position and pointer -> value.
#include "kelo/TrackMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using kelo::PointerToValue;
using kelo::TrackPoint;
using kelo::TrackRect;
using kelo::ValueToTrackPosition;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct PositionCase {
  double minValue;
  double maxValue;
  double value;
  std::int32_t horizontal;
  std::int32_t vertical;
};

// Guards against a wrong span fallback, rounding that is not ties-to-even, a lower limit applied
// too early, or a missing vertical inversion. The first seven rows are the worked examples.
TEST(ValueToTrackPosition, Table) {
  const std::vector<PositionCase> cases = {
      {0, 100, 37.5, 375, 625},
      {0, 100, 0.25, 2, 998},  // 2.5 rounds to 2
      {0, 100, 0.75, 8, 992},  // 7.5 rounds to 8
      {-100, 100, 0, 500, 500},
      {5, 5, 7, 20, 980},         // span 0: 100 used
      {5, 5, 500, 1000, 0},       // 4950 limited to 1000
      {5, 5, 0, -50, 1050},       // no lower limit: the track bar's own limit shows it
      {0, 100, 0, 0, 1000},       // MinValue at the bottom
      {0, 100, 100, 1000, 0},     // MaxValue at the top
      {100, 0, 50, -500, 1500},   // reversed range: span 100
      {0, kNaN, 50, 500, 500},    // NaN span: 100
      {0, 1000, -2.5, -2, 1002},  // ties to even below zero too
      {0, 1000, -3.5, -4, 1004},
      {0, 100, 1e300, 1000, 0},  // q beyond int64_t
      {0, 100, kInf, 1000, 0},   // infinite q
      {0, 100, -2e8, -2000000000, 2000001000},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minValue << ".." << c.maxValue << " value " << c.value);
    EXPECT_EQ(ValueToTrackPosition(c.value, c.minValue, c.maxValue, false), c.horizontal);
    EXPECT_EQ(ValueToTrackPosition(c.value, c.minValue, c.maxValue, true), c.vertical);
  }
}

// Guards against undefined conversions where p has no 32-bit value: such a p, and a NaN value,
// put the thumb at the MinValue end (0 horizontal, the track's Max vertical).
TEST(ValueToTrackPosition, FarBelowAndNaNGiveTheMinValueEnd) {
  for (const double value : {-3e8, -1e300, -kInf, kNaN}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ValueToTrackPosition(value, 0, 100, false), 0);
    EXPECT_EQ(ValueToTrackPosition(value, 0, 100, true), 1000);
  }
  // p fits 32 bits but Max - p does not: saturates, which the track bar shows at 1000 as well.
  EXPECT_EQ(ValueToTrackPosition(-2.147483e8, 0, 100, true),
            std::numeric_limits<std::int32_t>::max());
  // The inversion is against the given Max.
  EXPECT_EQ(ValueToTrackPosition(37.5, 0, 100, true, 500), 125);
}

// The popup's client area starts at screen point (300, 200).
TrackPoint PopupToScreen(TrackPoint p) {
  return {p.X + 300, p.Y + 200};
}

constexpr TrackRect kChannel{8, 26, 132, 30};
constexpr TrackRect kThumbH{60, 16, 68, 40};
constexpr TrackRect kThumbV{16, 60, 40, 68};

struct PointerCase {
  bool vertical;
  std::int32_t along;  // x (horizontal) or y (vertical) of the pointer
  double minValue;
  double maxValue;
  double increment;
  double expected;
};

// Guards against a channel read without the axes exchange, the track bar's offset wrongly added,
// a missing inversion, no limit at the ends, snapping from MinValue instead of zero, rounding
// that is not ties-to-even, and a clamp that belongs to the value write. The first nine rows are
// the worked examples.
TEST(PointerToValue, Table) {
  const std::vector<PointerCase> cases = {
      {false, 374, 0, 100, 0, 50},
      {false, 340, 0, 100, 0, 20.689655172413794},
      {false, 316, 0, 100, 0, 0},
      {false, 300, 0, 100, 0, 0},    // before the start
      {false, 450, 0, 100, 0, 100},  // beyond the end
      {true, 274, 0, 100, 0, 50},
      {true, 240, 0, 100, 0, 79.3103448275862},
      {true, 216, 0, 100, 0, 100},
      {true, 332, 0, 100, 0, 0},
      {true, 100, 0, 100, 0, 100},  // above the upper end
      {true, 400, 0, 100, 0, 0},    // below the lower end
      // Snapping.
      {false, 340, 0, 100, 1, 21},
      {false, 374, 0, 100, 20, 40},    // 2.5 rounds to 2
      {false, 386, 0, 116, 20, 80},    // v 70: 3.5 rounds to 4
      {false, 382, -116, 0, 20, -40},  // v -50: -2.5 rounds to -2
      {true, 274, 0, 100, 20, 40},
      {false, 316, 3, 13, 5, 5},   // from zero: 3 snaps to 5, so 3 is never reached
      {false, 432, 3, 13, 5, 15},  // 13 snaps to 15; the write clamps it
      // No snapping for a step that is not a finite positive number.
      {false, 340, 0, 100, 0, 20.689655172413794},
      {false, 340, 0, 100, -1, 20.689655172413794},
      {false, 340, 0, 100, kNaN, 20.689655172413794},
      {false, 340, 0, 100, kInf, 20.689655172413794},
      // Reversed range: MinValue at the start, MaxValue at the end.
      {false, 316, 10, 0, 0, 10},
      {false, 432, 10, 0, 0, 0},
      {false, 374, 10, 0, 0, 5},
      // Equal bounds: every pointer gives the bound.
      {false, 400, 5, 5, 0, 5},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.vertical ? "vertical " : "horizontal ") << c.along << " range " << c.minValue
                 << ".." << c.maxValue << " inc " << c.increment);
    const TrackPoint pointer = c.vertical ? TrackPoint{500, c.along} : TrackPoint{c.along, 500};
    EXPECT_EQ(PointerToValue(pointer, kChannel, c.vertical ? kThumbV : kThumbH, PopupToScreen,
                             c.vertical, c.minValue, c.maxValue, c.increment),
              c.expected);
  }
}

// Guards against a division by a usable length of 0 (and a NaN from a negative one): both give
// MinValue, snapped like any other v.
TEST(PointerToValue, NoUsableLengthGivesMinValue) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical);
    const TrackRect thumb = vertical ? kThumbV : kThumbH;
    for (const TrackRect channel : {TrackRect{8, 26, 16, 30}, TrackRect{8, 26, 10, 30}}) {
      SCOPED_TRACE(channel.Right);
      for (const std::int32_t at : {0, 310, 320, 1000}) {
        const TrackPoint pointer{at, at};
        EXPECT_EQ(PointerToValue(pointer, channel, thumb, PopupToScreen, vertical, 3, 13, 0), 3);
        EXPECT_EQ(PointerToValue(pointer, channel, thumb, PopupToScreen, vertical, 3, 13, 5), 5);
        EXPECT_FALSE(std::isnan(
            PointerToValue(pointer, channel, thumb, PopupToScreen, vertical, -kInf, kInf, 0)));
      }
    }
  }
}

// Guards against an undefined integer conversion: a quotient v / IncrementGauge beyond int64_t
// leaves v unsnapped.
TEST(PointerToValue, QuotientBeyondInt64LeavesValueUnsnapped) {
  EXPECT_EQ(PointerToValue({432, 0}, kChannel, kThumbH, PopupToScreen, false, 0, 1e300, 1e-10),
            1e300);
  EXPECT_EQ(PointerToValue({316, 0}, kChannel, kThumbH, PopupToScreen, false, -1e300, 0, 1e-10),
            -1e300);
}

// Guards against overflow in 32-bit coordinate arithmetic: extreme rectangles and pointers still
// give a value within the range.
TEST(PointerToValue, ExtremeCoordinatesStayWithinTheRange) {
  const auto identity = [](TrackPoint p) { return p; };
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const TrackRect wide{kMin, kMin, kMax, kMax};
  const TrackRect thumb{kMin, kMin, kMax, kMax};
  for (const bool vertical : {false, true}) {
    for (const std::int32_t at : {kMin, 0, kMax}) {
      const double v =
          PointerToValue({at, at}, wide, TrackRect{0, 0, 8, 8}, identity, vertical, 0, 100, 0);
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 100);
      EXPECT_EQ(PointerToValue({at, at}, wide, thumb, identity, vertical, 0, 100, 0), 0);
    }
  }
}

}  // namespace

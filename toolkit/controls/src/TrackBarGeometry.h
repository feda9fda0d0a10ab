#pragma once
// Where a track bar's parts lie: the channel, the thumb and the tick marks, in client
// coordinates, from its size and settings. Drawing, hit testing and the rectangle queries all
// use these numbers, so what is reported is what is drawn.

#include <cstdint>
#include <vector>

#include "tk/core/Types.h"

namespace tk {

struct TTrackBarLayoutInput {
  TSize Client;
  bool Vertical = false;
  std::int32_t Min = 0;
  std::int32_t Max = 10;
  std::int32_t Position = 0;
  int ThumbLength = 20;      // across the channel
  bool TicksBefore = false;  // above (horizontal) or left (vertical) of the thumb
  bool TicksAfter = true;    // below or right
};

struct TTrackBarLayout {
  TRect Channel;       // as drawn: the sunken groove, 4 pixels across
  TRect Thumb;         // the thumb's bounding rectangle
  int ThumbWidth = 0;  // along the channel
  // The first pixel of the thumb's travel along the channel, and how many pixels it travels.
  int TravelStart = 0;
  int Travel = 0;
};

// Distances in pixels: the thumb starts this far from the edge on the tick side (room for the
// top or left ticks), the channel ends this far from either end, ticks are this long and keep
// this gap to the thumb.
inline constexpr int kThumbOffset = 8;
inline constexpr int kChannelInset = 8;
inline constexpr int kChannelThickness = 4;
inline constexpr int kTickLength = 3;
inline constexpr int kTickGap = 2;

// The thumb is half as wide as it is long, plus one: 11 x 20 by default.
int ThumbWidthFor(int thumbLength);
TTrackBarLayout LayoutTrackBar(const TTrackBarLayoutInput& in);
// The offset along the travel (0..Travel) at which position p draws, rounded to the nearest pixel.
int PositionToOffset(std::int64_t p, std::int64_t min, std::int64_t max, int travel);
// The position nearest to an offset along the travel, within min..max.
std::int32_t OffsetToPosition(int offset, std::int64_t min, std::int64_t max, int travel);
// The offsets (from TravelStart plus half the thumb) of the tick marks: every `frequency`
// positions from Min, and both ends. Never more than one per pixel of travel.
std::vector<int> TickOffsets(std::int64_t min, std::int64_t max, std::int64_t frequency,
                             int travel);

}  // namespace tk

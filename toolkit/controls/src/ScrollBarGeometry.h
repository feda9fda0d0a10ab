#pragma once
// Pure geometry of a scroll bar: where its arrows, track and thumb lie for a range, a page size
// and a position, and which position a thumb offset stands for. The scroll bar control and the
// list box's built-in bar both use it.

#include <cstdint>

#include "tk/core/Types.h"

namespace tk {

// The thumb is never shorter than this when it is sized by a page.
inline constexpr int kMinThumbLength = 8;

struct TScrollRange {
  std::int32_t Min = 0;
  std::int32_t Max = 100;
  std::int32_t PageSize = 0;
  // The highest position scrolling reaches: the last page shows Max.
  std::int32_t Limit() const;
};

struct TScrollBarLayout {
  TRect ArrowBefore;  // left or top
  TRect ArrowAfter;   // right or bottom
  TRect Track;        // between the arrows
  TRect Thumb;        // empty when there is no thumb
  bool HasThumb = false;
  int TrackStart = 0;  // along the bar
  int TrackLength = 0;
  int ThumbLength = 0;  // along the bar
};

TScrollBarLayout LayoutScrollBar(TRect bounds, bool vertical, const TScrollRange& range,
                                 std::int32_t position);

// The position a thumb whose leading edge lies `offset` pixels into the track stands for.
std::int32_t ThumbOffsetToPosition(int offset, const TScrollBarLayout& layout,
                                   const TScrollRange& range);

}  // namespace tk

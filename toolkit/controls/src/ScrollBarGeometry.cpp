/*
 * Computes a scroll bar's geometry with no state of its own. Limit gives the highest reachable
 * position, LayoutScrollBar places the arrows, track and thumb for a range and position, and
 * ThumbOffsetToPosition inverts the thumb placement for dragging. The math runs in 64 bits
 * wherever range sizes could overflow.
 */
#include "ScrollBarGeometry.h"

#include <algorithm>

namespace tk {

std::int32_t TScrollRange::Limit() const {
  // For example, Min 0, Max 100 and PageSize 10 give a Limit of 91; a page of 0 or 1 leaves it at
  // 100. The result never falls below Min.
  const std::int64_t limit = std::int64_t{Max} - std::max<std::int64_t>(PageSize - 1, 0);
  return static_cast<std::int32_t>(std::max<std::int64_t>(limit, Min));
}

TScrollBarLayout LayoutScrollBar(TRect bounds, bool vertical, const TScrollRange& range,
                                 std::int32_t position) {
  TScrollBarLayout l;
  const int thickness = std::max(0, vertical ? bounds.Width() : bounds.Height());
  const int length = std::max(0, vertical ? bounds.Height() : bounds.Width());
  // Arrows are square up to the bar's thickness, but each takes at most half the length so that
  // the two never overlap.
  const int arrow = std::min(thickness, length / 2);
  const int start = vertical ? bounds.Top : bounds.Left;
  auto span = [&](int from, int to) {
    return vertical ? TRect{bounds.Left, from, bounds.Right, to}
                    : TRect{from, bounds.Top, to, bounds.Bottom};
  };
  l.ArrowBefore = span(start, start + arrow);
  l.ArrowAfter = span(start + length - arrow, start + length);
  l.TrackStart = start + arrow;
  l.TrackLength = length - 2 * arrow;
  l.Track = span(l.TrackStart, l.TrackStart + l.TrackLength);
  const std::int64_t size = std::int64_t{range.Max} - range.Min + 1;
  // A range of one value, or a track shorter than the smallest thumb, gets no thumb; its Thumb
  // stays empty and HasThumb stays false.
  if (size <= 1 || l.TrackLength < kMinThumbLength) return l;
  std::int64_t thumb = thickness;
  // Without a page size the thumb is square. With one, its length is proportional to the page. For
  // example, a 100-pixel track, a range of 0 to 99 and a page of 25 give a thumb of 25.
  if (range.PageSize > 0)
    thumb = std::max<std::int64_t>(kMinThumbLength,
                                   l.TrackLength * std::int64_t{range.PageSize} / size);
  // A page as large as the whole range leaves nothing to scroll.
  if (thumb >= l.TrackLength) return l;
  l.ThumbLength = static_cast<int>(thumb);
  const std::int64_t span64 = std::int64_t{range.Limit()} - range.Min;
  const std::int64_t p = std::clamp<std::int64_t>(position, range.Min, range.Limit()) - range.Min;
  const int travel = l.TrackLength - l.ThumbLength;
  // Continuing the example, Limit is 75 and travel is 75, so position 30 sits 30 pixels in.
  const int offset = span64 > 0 ? static_cast<int>(p * travel / span64) : 0;
  l.Thumb = span(l.TrackStart + offset, l.TrackStart + offset + l.ThumbLength);
  l.HasThumb = true;
  return l;
}

std::int32_t ThumbOffsetToPosition(int offset, const TScrollBarLayout& layout,
                                   const TScrollRange& range) {
  const int travel = layout.TrackLength - layout.ThumbLength;
  if (!layout.HasThumb || travel <= 0) return range.Min;
  const std::int64_t span = std::int64_t{range.Limit()} - range.Min;
  const std::int64_t o = std::clamp(offset, 0, travel);
  // Adding half the travel rounds to the nearest position. For example, an offset of 30 in the
  // layout above gives (2250+37)/75=30.
  return static_cast<std::int32_t>(range.Min + (o * span + travel / 2) / travel);
}

}  // namespace tk

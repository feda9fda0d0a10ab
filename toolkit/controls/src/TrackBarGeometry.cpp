/*
 * Computes a track bar's geometry in pixels. LayoutTrackBar lays the bar out as if horizontal,
 * places the thumb with PositionToOffset, then transposes the rectangles for a vertical bar;
 * TickOffsets uses the same rounding.
 */
#include "TrackBarGeometry.h"

#include <algorithm>

namespace tk {

int ThumbWidthFor(int thumbLength) {
  return thumbLength / 2 + 1;
}

int PositionToOffset(std::int64_t p, std::int64_t min, std::int64_t max, int travel) {
  if (max <= min || travel <= 0) return 0;
  p = std::clamp(p, min, max);
  const std::int64_t span = max - min;
  // Adding half the span before dividing rounds to the nearest pixel: p=3 in 0..10 over 73 pixels
  // gives (219+5)/10 = 22.
  return int(((p - min) * travel + span / 2) / span);
}

std::int32_t OffsetToPosition(int offset, std::int64_t min, std::int64_t max, int travel) {
  if (max <= min || travel <= 0) return std::int32_t(min);
  const std::int64_t o = std::clamp<std::int64_t>(offset, 0, travel);
  // This is the same rounding in reverse: offset 22 over 73 pixels in 0..10 gives (220+36)/73 = 3.
  return std::int32_t(min + (o * (max - min) + travel / 2) / travel);
}

TTrackBarLayout LayoutTrackBar(const TTrackBarLayoutInput& in) {
  TTrackBarLayout out;
  const int along = in.Vertical ? in.Client.cy : in.Client.cx;
  out.ThumbWidth = ThumbWidthFor(in.ThumbLength);
  // Along the channel (x for horizontal).
  const int channelStart = kChannelInset;
  // The max keeps Travel from going below zero on a short client: along 10 gives channelEnd 19 and
  // Travel 0.
  const int channelEnd = std::max(channelStart + out.ThumbWidth, along - kChannelInset);
  out.TravelStart = channelStart;
  out.Travel = channelEnd - channelStart - out.ThumbWidth;
  const int thumbStart = channelStart + PositionToOffset(in.Position, in.Min, in.Max, out.Travel);
  // Across the channel (y for horizontal); the channel runs through the middle of the thumb.
  const int thumbAcross = kThumbOffset;
  // This centres the channel on the thumb: a 20-pixel thumb at 8 puts the channel at 16..20.
  const int channelAcross = thumbAcross + (in.ThumbLength - kChannelThickness) / 2;
  const TRect channel{channelStart, channelAcross, channelEnd, channelAcross + kChannelThickness};
  const TRect thumb{thumbStart, thumbAcross, thumbStart + out.ThumbWidth,
                    thumbAcross + in.ThumbLength};
  // Exchanging x and y turns the horizontal layout into the vertical one.
  auto swap = [](const TRect& r) { return TRect{r.Top, r.Left, r.Bottom, r.Right}; };
  out.Channel = in.Vertical ? swap(channel) : channel;
  out.Thumb = in.Vertical ? swap(thumb) : thumb;
  return out;
}

std::vector<int> TickOffsets(std::int64_t min, std::int64_t max, std::int64_t frequency,
                             int travel) {
  std::vector<int> out;
  if (max <= min) {
    out.push_back(0);
    return out;
  }
  // More ticks than pixels would mark every pixel: say so directly instead of counting them.
  if (frequency > 0 && (max - min) / frequency >= travel) {
    for (int o = 0; o <= travel; ++o) out.push_back(o);
    return out;
  }
  if (frequency > 0) {
    for (std::int64_t p = min; p < max; p += frequency)
      out.push_back(PositionToOffset(p, min, max, travel));
  } else {
    out.push_back(0);
  }
  // The far end gets a tick even when the range is no multiple of frequency: 0..10 by 3 over 100
  // gives 0, 30, 60, 90, 100.
  out.push_back(travel);
  return out;
}

}  // namespace tk

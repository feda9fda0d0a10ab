#include "tk/controls/TrackBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CachedFace.h"
#include "CaptionText.h"
#include "TrackBarGeometry.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

const std::vector<std::string> kOrientationNames{"trHorizontal", "trVertical"};
const std::vector<std::string> kTickMarkNames{"tmBottomRight", "tmTopLeft", "tmBoth"};
const std::vector<std::string> kTickStyleNames{"tsNone", "tsAuto"};

TTrackBarLayout LayoutOf(const TTrackBar& bar) {
  TTrackBarLayoutInput in;
  const TRect client = bar.ClientRect();
  in.Client = {client.Width(), client.Height()};
  in.Vertical = bar.Orientation() == trVertical;
  in.Min = bar.Min();
  in.Max = bar.Max();
  in.Position = bar.Position();
  in.ThumbLength = bar.ThumbLength();
  in.TicksBefore = bar.TickMarks() != tmBottomRight;
  in.TicksAfter = bar.TickMarks() != tmTopLeft;
  return LayoutTrackBar(in);
}

std::int32_t Clamp32(std::int64_t v, std::int32_t lo, std::int32_t hi) {
  return std::int32_t(std::clamp<std::int64_t>(v, lo, hi));
}

}  // namespace

const TClassInfo& TTrackBar::StaticClass() {
  static const TClassInfo info(
      "TTrackBar", &TCustomControl::StaticClass(),
      [](TComponent* owner) { return new TTrackBar(owner); },
      TPropertyList<TTrackBar>()
          .Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0)
          .Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10)
          .Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0)
          .Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1)
          .Enum("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks, kTickMarkNames,
                tmBottomRight)
          .Enum("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle, kTickStyleNames,
                tsAuto)
          .Integer("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength, 20)
          .Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation,
                kOrientationNames, trHorizontal)
          .Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1)
          .Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2)
          .Boolean("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible, true)
          .Boolean("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop, true)
          .Event("OnChange")
          .Take());
  return info;
}

TTrackBar::TTrackBar(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(Left(), Top(), 150, 45);
  SetColor(clBtnFace);
  SetTabStop(true);
}

void TTrackBar::SetMin(std::int32_t value) {
  if (value == FMin) return;
  FMin = value;
  if (FMax < FMin) FMax = FMin;
  Invalidate();
  ChangePosition(FPosition);
}

void TTrackBar::SetMax(std::int32_t value) {
  if (value == FMax) return;
  FMax = value;
  if (FMin > FMax) FMin = FMax;
  Invalidate();
  ChangePosition(FPosition);
}

void TTrackBar::SetPosition(std::int32_t value) {
  ChangePosition(value);
}

void TTrackBar::ChangePosition(std::int64_t value) {
  const std::int32_t p = Clamp32(value, FMin, FMax);
  if (p == FPosition) return;
  FPosition = p;
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::ValueChanged);
  Changed();
}

void TTrackBar::Changed() {
  if (FOnChange) FOnChange(this);
}

void TTrackBar::SetFrequency(std::int32_t value) {
  if (value == FFrequency) return;
  FFrequency = value;
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark value) {
  if (value == FTickMarks) return;
  FTickMarks = value;
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
  if (value == FTickStyle) return;
  FTickStyle = value;
  Invalidate();
}

void TTrackBar::SetThumbLength(int value) {
  // Bounded both ways, so that the geometry's sums cannot overflow and a thumb stays drawable.
  value = std::clamp(value, 4, 1000);
  if (value == FThumbLength) return;
  FThumbLength = value;
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  // A horizontal bar turned upright keeps its proportions, as a designer expects.
  if (!HasState(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TTrackBar::SetSliderVisible(bool value) {
  if (value == FSliderVisible) return;
  FSliderVisible = value;
  Invalidate();
}

TRect TTrackBar::ThumbRect() const {
  return LayoutOf(*this).Thumb;
}

TRect TTrackBar::ChannelRect() const {
  return LayoutOf(*this).Channel;
}

void TTrackBar::Dispatch(TMessage& message) {
  switch (message.Msg) {
    // Answered for callers that ask by handle; code that holds the control calls the methods.
    case TBM_GETTHUMBRECT:
      if (TRect* r = CrackRect(message)) *r = ThumbRect();
      return;
    case TBM_GETCHANNELRECT:
      if (TRect* r = CrackRect(message)) {
        // The message answers a vertical bar's channel with its axes exchanged, as the common
        // control does; the caller exchanges them back.
        const TRect c = ChannelRect();
        *r = Vertical() ? TRect{c.Top, c.Left, c.Bottom, c.Right} : c;
      }
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

void TTrackBar::CaptureLost() {
  FDragging = false;
  TCustomControl::CaptureLost();
}

void TTrackBar::EnabledChanged() {
  FDragging = false;
  TCustomControl::EnabledChanged();
}

void TTrackBar::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  const std::int64_t p = FPosition;
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      ChangePosition(p - FLineSize);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      ChangePosition(p + FLineSize);
      break;
    case VK_PRIOR:
      ChangePosition(p - FPageSize);
      break;
    case VK_NEXT:
      ChangePosition(p + FPageSize);
      break;
    case VK_HOME:
      ChangePosition(FMin);
      break;
    case VK_END:
      ChangePosition(FMax);
      break;
    default:
      return;
  }
  key = 0;
}

void TTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (TabStop() && !Focused() && CanFocus()) SetFocus();
    const TTrackBarLayout layout = LayoutOf(*this);
    const int along = Along(x, y);
    const int thumbStart = Vertical() ? layout.Thumb.Top : layout.Thumb.Left;
    if (FSliderVisible && layout.Thumb.Contains({x, y})) {
      FDragging = true;
      FDragOffset = along - thumbStart;
    } else if (along < thumbStart) {
      ChangePosition(std::int64_t{FPosition} - FPageSize);
    } else if (along >= thumbStart + layout.ThumbWidth) {
      ChangePosition(std::int64_t{FPosition} + FPageSize);
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TTrackBar::MouseMove(TShiftState shift, int x, int y) {
  if (FDragging) {
    const TTrackBarLayout layout = LayoutOf(*this);
    const int offset = Along(x, y) - FDragOffset - layout.TravelStart;
    ChangePosition(OffsetToPosition(offset, FMin, FMax, layout.Travel));
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) FDragging = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

namespace {

// A colour none of the thumb's colours resolves to: the thumb's bitmap leaves its corners
// beside the point in it, so that the track shows through there.
TColor ThumbTransparentColor() {
  const TColor used[] = {ColorToRGB(clBtnFace), ColorToRGB(clBtnHighlight), ColorToRGB(cl3DLight),
                         ColorToRGB(clBtnShadow), ColorToRGB(cl3DDkShadow)};
  TColor key = 0xFF00FF;
  while (std::find(std::begin(used), std::end(used), key) != std::end(used)) ++key;
  return key;
}

}  // namespace

void TTrackBar::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  if (client.IsEmpty()) return;
  const TTrackKey trackKey{{client.Width(), client.Height()},
                           Vertical(),
                           FMin,
                           FMax,
                           FFrequency,
                           FTickMarks,
                           FTickStyle,
                           FThumbLength,
                           Enabled(),
                           Color()};
  if (!(trackKey == FTrackKey)) {
    DrawTrack(BeginFace(FTrack, trackKey.Client.cx, trackKey.Client.cy));
    FTrackKey = trackKey;
  }
  DrawFace(canvas, 0, 0, FTrack);
  if (FSliderVisible) {
    const TRect t = LayoutOf(*this).Thumb;
    const TThumbKey thumbKey{t.Width(), t.Height(), Vertical(), FTickMarks, Enabled()};
    if (!t.IsEmpty() && !(thumbKey == FThumbKey)) {
      TCanvas& thumb = BeginFace(FThumb, t.Width(), t.Height());
      const TColor transparent = ThumbTransparentColor();
      thumb.Brush().SetColor(transparent);
      thumb.FillRect({0, 0, t.Width(), t.Height()});
      DrawThumb(thumb, {0, 0, t.Width(), t.Height()});
      FThumb.SetTransparentColor(transparent);
      FThumb.SetTransparent(true);
      FThumbKey = thumbKey;
    }
    if (!t.IsEmpty()) DrawFace(canvas, t.Left, t.Top, FThumb);
  }
  if (Focused()) {
    TCanvasStateSaver saver(canvas);
    DrawFocus(canvas);
  }
}

void TTrackBar::DrawTrack(TCanvas& canvas) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  // The channel: a sunken groove, shadow outside and dark shadow inside on the top and left,
  // highlight outside and light inside on the bottom and right.
  const TTrackBarLayout layout = LayoutOf(*this);
  const TRect c = layout.Channel;
  auto fill = [&](TColor color, const TRect& r) {
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
  };
  fill(clBtnShadow, {c.Left, c.Top, c.Right - 1, c.Top + 1});
  fill(clBtnShadow, {c.Left, c.Top, c.Left + 1, c.Bottom - 1});
  fill(clBtnHighlight, {c.Left, c.Bottom - 1, c.Right, c.Bottom});
  fill(clBtnHighlight, {c.Right - 1, c.Top, c.Right, c.Bottom});
  fill(cl3DDkShadow, {c.Left + 1, c.Top + 1, c.Right - 2, c.Top + 2});
  fill(cl3DDkShadow, {c.Left + 1, c.Top + 1, c.Left + 2, c.Bottom - 2});
  fill(cl3DLight, {c.Left + 1, c.Bottom - 2, c.Right - 1, c.Bottom - 1});
  fill(cl3DLight, {c.Right - 2, c.Top + 1, c.Right - 1, c.Bottom - 1});
  if (FTickStyle == tsAuto) DrawTicks(canvas);
}

void TTrackBar::DrawTicks(TCanvas& canvas) {
  const TTrackBarLayout layout = LayoutOf(*this);
  const TRect t = layout.Thumb;
  canvas.Brush().SetColor(Enabled() ? clBtnText : clBtnShadow);
  const int first = layout.TravelStart + layout.ThumbWidth / 2;
  for (int offset : TickOffsets(FMin, FMax, FFrequency, layout.Travel)) {
    const int along = first + offset;
    auto tick = [&](int acrossFrom) {
      canvas.FillRect(Vertical() ? TRect{acrossFrom, along, acrossFrom + kTickLength, along + 1}
                                 : TRect{along, acrossFrom, along + 1, acrossFrom + kTickLength});
    };
    const int before = (Vertical() ? t.Left : t.Top) - kTickGap - kTickLength;
    const int after = (Vertical() ? t.Right : t.Bottom) + kTickGap;
    if (FTickMarks != tmBottomRight) tick(before);
    if (FTickMarks != tmTopLeft) tick(after);
  }
}

// The thumb is described in its own frame, u along the channel (0..width-1) and v across it
// (0..length-1), pointing toward +v; each row v covers u from first to last. The frame is then
// mapped onto the client area. It is lit from the top left: straight sides facing up or left are
// light, those facing down or right dark; of the two slanted sides of the point, the one at the
// lower end of the channel (left, or top) is light and the other dark, whichever way it points.
void TTrackBar::DrawThumb(TCanvas& canvas, const TRect& t) {
  const int width = ThumbWidthFor(FThumbLength);
  const int length = FThumbLength;
  const bool pointed = FTickMarks != tmBoth;
  const int pointRows = pointed ? (width - 1) / 2 : 0;
  const int bodyRows = length - pointRows;
  // Which way the point goes in client space: +v is down, up, right or left.
  const bool flip = FTickMarks == tmTopLeft;
  auto plot = [&](int u, int v, TColor color) {
    int x, y;
    if (Vertical()) {
      x = flip ? t.Right - 1 - v : t.Left + v;
      y = t.Top + u;
    } else {
      x = t.Left + u;
      y = flip ? t.Bottom - 1 - v : t.Top + v;
    }
    canvas.Brush().SetColor(color);
    canvas.FillRect({x, y, x + 1, y + 1});
  };
  // Whether an outline pixel whose outward normal in the frame is (du, dv) is drawn light.
  auto lit = [&](int du, int dv) {
    if (du != 0) return du < 0;
    if (flip) dv = -dv;
    return dv < 0;
  };
  auto first = [&](int v) { return v < bodyRows ? 0 : v - bodyRows + 1; };
  auto last = [&](int v) { return width - 1 - first(v); };
  // The face; disabled, a checker of face and highlight, as inactive classic thumbs look.
  for (int v = 0; v < length; ++v) {
    for (int u = first(v); u <= last(v); ++u) {
      const bool checker = !Enabled() && ((u + v) % 2 == 0);
      plot(u, v, checker ? clBtnHighlight : clBtnFace);
    }
  }
  // Two rings, inner first so that the outer ring wins where they meet; within a ring the
  // light sides go first, so that the corners between a light and a dark side are dark.
  for (int ring = 1; ring >= 0; --ring) {
    const TColor light = ring == 0 ? clBtnHighlight : cl3DLight;
    const TColor dark = ring == 0 ? cl3DDkShadow : clBtnShadow;
    for (int pass = 0; pass < 2; ++pass) {
      const bool wantLit = pass == 0;
      auto edge = [&](int u, int v, int du, int dv) {
        if (lit(du, dv) == wantLit) plot(u, v, wantLit ? light : dark);
      };
      const int top = ring;
      const int bottom = length - 1 - ring;
      for (int u = first(top) + ring; u <= last(top) - ring; ++u) edge(u, top, 0, -1);
      if (!pointed) {
        for (int u = ring; u <= width - 1 - ring; ++u) edge(u, bottom, 0, 1);
      }
      for (int v = top; v <= bottom; ++v) {
        const int dv = v < bodyRows ? 0 : 1;
        const int l = first(v) + ring, r = last(v) - ring;
        if (l > r) continue;
        edge(l, v, -1, dv);
        edge(r, v, 1, dv);
      }
    }
  }
}

void TTrackBar::DrawFocus(TCanvas& canvas) {
  DrawFocusRect(canvas, ClientRect());
}

void TTrackBar::AccessibleStates(TAccessibleStates& states) const {
  TCustomControl::AccessibleStates(states);
  states.Horizontal = FOrientation == trHorizontal;
  states.Vertical = !states.Horizontal;
}

bool TTrackBar::AccessibleRange(TAccessibleRange& range) const {
  range = {double(FPosition), double(FMin), double(FMax), double(FLineSize)};
  return true;
}

bool TTrackBar::SetAccessibleValue(double value) {
  SetPosition(static_cast<std::int32_t>(std::lround(value)));
  return true;
}

}  // namespace tk

/*
 * Draws a scroll bar inside an owner control and turns the owner's mouse messages into scroll
 * requests. Every query calls FState again for bounds, orientation, range and position, and
 * rebuilds the layout from them, so no value of the owner is kept between calls. Three button
 * behaviours, for the two arrows and the track, handle pressing and auto-repeat; each has a hit
 * test built on that layout, and each push becomes an OnScroll call with a code and a clamped
 * target. A thumb drag is tracked here from press through moves to release, and it ends with
 * scPosition and then scEndScroll.
 */
#include "ScrollBarPart.h"

#include <algorithm>

#include "ArrowButton.h"
#include "Frame3D.h"
#include "tk/core/ComponentTracker.h"
#include "tk/window/Control.h"

namespace tk {

namespace {

// Adds in 64 bits so a large change cannot overflow, then clamps to the range; e.g. position 95,
// delta 10, Min 0 and Limit 100 give 100.
std::int32_t Step(std::int32_t position, std::int64_t delta, const TScrollRange& range) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(position + delta, range.Min, range.Limit()));
}

// The classic track: a checker of highlight and face; the part being paged, of the two shadows.
void FillChecker(TCanvas& canvas, const TRect& r, TColor even, TColor odd) {
  // Fills the whole rect with odd, then sets single pixels of even where x + y is even in canvas
  // coordinates, so two checkers drawn over each other or side by side line up; e.g. Left 10 and y
  // 3 start at x 11.
  canvas.Brush().SetColor(odd);
  canvas.FillRect(r);
  canvas.Brush().SetColor(even);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left + ((r.Left + y) % 2 != 0 ? 1 : 0); x < r.Right; x += 2)
      canvas.FillRect({x, y, x + 1, y + 1});
}

}  // namespace

TScrollBarPart::TScrollBarPart(TControl& owner, std::function<TScrollBarState()> state)
    : FOwner(owner),
      FState(std::move(state)),
      FBefore([this](TPoint p) { return Layout().ArrowBefore.Contains(p); }),
      FAfter([this](TPoint p) { return Layout().ArrowAfter.Contains(p); }),
      FTrack([this](TPoint p) { return OnPageSide(p); }) {
  // Each hit test calls Layout every time, so it follows the owner's current state; the track's
  // test also depends on the FPageDirection chosen at the press.
  for (TButtonBehavior* b : {&FBefore, &FAfter, &FTrack}) {
    b->SetAutoRepeat(true);
    b->OnChange = [this] { FOwner.Invalidate(); };
  }
  FBefore.OnPush = [this] { Line(-1); };
  FAfter.OnPush = [this] { Line(1); };
  FTrack.OnPush = [this] { Page(); };
}

TScrollBarLayout TScrollBarPart::Layout() const {
  const TScrollBarState s = FState();
  return LayoutScrollBar(s.Bounds, s.Vertical, s.Range, s.Position);
}

int TScrollBarPart::Along(TPoint p) const {
  return FState().Vertical ? p.Y : p.X;
}

bool TScrollBarPart::OnPageSide(TPoint p) const {
  const TScrollBarLayout l = Layout();
  if (!l.HasThumb || !l.Track.Contains(p)) return false;
  const int along = Along(p);
  const int thumbStart = FState().Vertical ? l.Thumb.Top : l.Thumb.Left;
  // Only the side chosen at the press counts: with the thumb at 40 and 20 long, paging forward,
  // along 65 is on the page side and along 50, on the thumb, is not.
  return FPageDirection < 0 ? along < thumbStart : along >= thumbStart + l.ThumbLength;
}

void TScrollBarPart::Line(int direction) {
  const TScrollBarState s = FState();
  if (OnScroll)
    OnScroll(direction < 0 ? scLineUp : scLineDown,
             Step(s.Position, std::int64_t{direction} * s.SmallChange, s.Range));
}

void TScrollBarPart::Page() {
  // A repeat stops once the thumb has reached the pointer.
  if (!OnPageSide(FPointer)) return;
  const TScrollBarState s = FState();
  if (OnScroll)
    OnScroll(FPageDirection < 0 ? scPageUp : scPageDown,
             Step(s.Position, std::int64_t{FPageDirection} * s.LargeChange, s.Range));
}

bool TScrollBarPart::Handle(const TMessage& m) {
  const bool mouse = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK ||
                     m.Msg == WM_MOUSEMOVE || m.Msg == WM_LBUTTONUP;
  // Only mouse messages carry a position; FPointer keeps the last one so that Page, run from a
  // button push, can test it.
  if (mouse) FPointer = CrackMouse(m).Pos;
  // A step runs OnScroll, whose handler may free the owner and with it this part: each button
  // is offered the message only while the owner lives.
  TControl& owner = FOwner;
  // The owner is held in a local reference, so the checks after a step need not read a member of
  // this part.
  TComponentTracker alive(&owner);
  const auto offer = [&](TButtonBehavior& button) {
    if (!alive.Deleted()) button.Handle(m, owner);
  };
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const TScrollBarState s = FState();
      // A press outside the bar, or on a disabled owner, is left to the owner.
      if (!s.Bounds.Contains(FPointer) || !FOwner.Enabled()) return false;
      const TScrollBarLayout l = Layout();
      if (l.HasThumb && l.Thumb.Contains(FPointer)) {
        FDragging = true;
        // Keeps the grip within the thumb for the whole drag: thumb start 40 and a press at 47
        // give 7.
        FDragOffset = Along(FPointer) - (s.Vertical ? l.Thumb.Top : l.Thumb.Left);
        FDragPosition = s.Position;
        FOwner.Invalidate();
        return true;
      }
      if (l.HasThumb && l.Track.Contains(FPointer)) {
        const int thumbStart = s.Vertical ? l.Thumb.Top : l.Thumb.Left;
        // The side is fixed for the whole press; the track never pages toward the other side until
        // the next press.
        FPageDirection = Along(FPointer) < thumbStart ? -1 : 1;
        FTrack.Handle(m, FOwner);
        return true;
      }
      // Elsewhere in the bounds means the arrows, or a track without a thumb; the press is taken
      // even if neither arrow claims it.
      offer(FBefore);
      offer(FAfter);
      return true;
    }
    case WM_MOUSEMOVE:
      if (FDragging) {
        const TScrollBarLayout l = Layout();
        // Pointer along the axis, less the grip and the track start, is the thumb's offset into
        // the track; e.g. pointer 107, grip 7 and track start 16 give 84.
        const std::int32_t p =
            ThumbOffsetToPosition(Along(FPointer) - FDragOffset - l.TrackStart, l, FState().Range);
        // Moves that map to the same position send nothing.
        if (p != FDragPosition) {
          FDragPosition = p;
          if (OnScroll) OnScroll(scTrack, p);
        }
        return true;
      }
      if (!Busy()) return false;
      offer(FBefore);
      offer(FAfter);
      offer(FTrack);
      return true;
    case WM_LBUTTONUP: {
      if (!Busy()) return false;
      if (FDragging) {
        FDragging = false;
        FOwner.Invalidate();
        // The release reports the last dragged position, then scEndScroll with whatever position
        // the owner holds after applying it.
        if (OnScroll) OnScroll(scPosition, FDragPosition);
        if (alive.Deleted()) return true;
      } else {
        offer(FBefore);
        offer(FAfter);
        offer(FTrack);
      }
      if (!alive.Deleted() && OnScroll) OnScroll(scEndScroll, FState().Position);
      return true;
    }
    case WM_CAPTURECHANGED:
      // Losing capture ends any gesture with no scroll code and no scEndScroll.
      if (!Busy()) return false;
      Cancel();
      return true;
    default:
      return false;
  }
}

void TScrollBarPart::Cancel() {
  FBefore.Cancel();
  FAfter.Cancel();
  FTrack.Cancel();
  if (FDragging) FOwner.Invalidate();
  FDragging = false;
}

void TScrollBarPart::Paint(TCanvas& canvas, bool enabled, bool focused) const {
  const TScrollBarState s = FState();
  const TScrollBarLayout l = Layout();
  canvas.Brush().SetStyle(bsSolid);
  DrawArrowButton(canvas, l.ArrowBefore, s.Vertical ? TArrowDirection::Up : TArrowDirection::Left,
                  FBefore.Pressed(), enabled, clBtnFace);
  DrawArrowButton(canvas, l.ArrowAfter, s.Vertical ? TArrowDirection::Down : TArrowDirection::Right,
                  FAfter.Pressed(), enabled, clBtnFace);
  FillChecker(canvas, l.Track, clBtnHighlight, clBtnFace);
  // A disabled bar shows no thumb, as the classic one does.
  if (!enabled || !l.HasThumb) return;
  // The paged part is shaded only while the track button is pressed, from the track end to the
  // thumb on the side being paged; e.g. a vertical track 16..200 with the thumb at 60..80, paging
  // up, shades 16..60.
  if (FTrack.Pressed()) {
    TRect paged = l.Track;
    if (FPageDirection < 0)
      (s.Vertical ? paged.Bottom : paged.Right) = s.Vertical ? l.Thumb.Top : l.Thumb.Left;
    else
      (s.Vertical ? paged.Top : paged.Left) = s.Vertical ? l.Thumb.Bottom : l.Thumb.Right;
    FillChecker(canvas, paged, cl3DDkShadow, clBtnShadow);
  }
  DrawRaisedFace(canvas, l.Thumb, clBtnFace);
  if (focused) {
    const TRect t = l.Thumb;
    // The focus dots sit 2 pixels inside the thumb.
    DrawFocusDots(canvas, {t.Left + 2, t.Top + 2, t.Right - 2, t.Bottom - 2}, clBtnText);
  }
}

}  // namespace tk

#pragma once
// A scroll bar drawn inside another control (the scroll bar control's whole client area, a list
// box's right edge): its painting and its mouse gestures. The owner keeps the position and the
// range and hands them over through `State`; the part says what the user asked for through
// OnScroll, with the scroll code and the position that follows from it, and the owner applies it.

#include <functional>

#include "ScrollBarGeometry.h"
#include "tk/controls/ButtonBehavior.h"
#include "tk/controls/ScrollBar.h"
#include "tk/graphics/Canvas.h"

namespace tk {

class TControl;

struct TScrollBarState {
  TRect Bounds;
  bool Vertical = false;
  TScrollRange Range;
  std::int32_t Position = 0;
  std::int32_t SmallChange = 1;
  std::int32_t LargeChange = 1;
};

class TScrollBarPart {
 public:
  TScrollBarPart(TControl& owner, std::function<TScrollBarState()> state);

  // Feeds one mouse message of the owner; returns whether the part took it (the press landed on
  // the bar, or a gesture of the bar goes on).
  bool Handle(const TMessage& message);
  // Ends any gesture without a scroll (capture lost, disabled).
  void Cancel();
  bool Busy() const { return FBefore.Held() || FAfter.Held() || FTrack.Held() || FDragging; }

  void Paint(TCanvas& canvas, bool enabled, bool focused) const;
  TScrollBarLayout Layout() const;

  // code, target position.
  std::function<void(TScrollCode, std::int32_t)> OnScroll;

 private:
  bool OnPageSide(TPoint p) const;
  void Line(int direction);
  void Page();
  int Along(TPoint p) const;

  TControl& FOwner;
  std::function<TScrollBarState()> FState;
  TButtonBehavior FBefore;
  TButtonBehavior FAfter;
  TButtonBehavior FTrack;
  int FPageDirection = 0;
  TPoint FPointer;
  bool FDragging = false;
  int FDragOffset = 0;
  std::int32_t FDragPosition = 0;
};

}  // namespace tk

/*
 * Implements a standalone scroll bar control. Min, Max, PageSize and Position live in the control,
 * and SetParams is the single place that clamps them and raises OnChange. Mouse handling, layout
 * and painting are delegated to a TScrollBarPart, which reads a fresh snapshot of that state
 * through a callback and reports user scrolling to DoScroll. DoScroll and the keyboard go through
 * OnScroll, which may adjust the requested position before it is applied. Component trackers guard
 * each step after which a handler may have freed the bar.
 */
#include "tk/controls/ScrollBar.h"

#include <algorithm>

#include "ScrollBarPart.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/graphics/Metrics.h"
#include "tk/window/Window.h"

namespace tk {

namespace {
const std::vector<std::string> kKindNames{"sbHorizontal", "sbVertical"};
}

const TClassInfo& TScrollBar::StaticClass() {
  static const TClassInfo info(
      "TScrollBar", &TCustomControl::StaticClass(),
      [](TComponent* owner) { return new TScrollBar(owner); },
      TPropertyList<TScrollBar>()
          .Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, kKindNames, sbHorizontal)
          .Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
          .Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
          // Written even when 0, as the classic scroll bar has no default for it.
          .Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize)
          .Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
          .Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
          .Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
          .Boolean("TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop, true)
          .Event("OnChange")
          .Event("OnScroll")
          .Take());
  return info;
}

TScrollBar::TScrollBar(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle((ControlStyle() | csOpaque) & ~static_cast<TControlStyle>(csDoubleClicks));
  // A horizontal bar starts 121 wide and as high as the system's horizontal scroll bar.
  SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
  SetColor(clBtnFace);
  SetTabStop(true);
  // The snapshot is built on every call, so the part always sees the current range and position.
  FPart = std::make_unique<TScrollBarPart>(*this, [this] {
    TScrollBarState s;
    s.Bounds = ClientRect();
    s.Vertical = FKind == sbVertical;
    s.Range = {FMin, FMax, FPageSize};
    s.Position = FPosition;
    s.SmallChange = FSmallChange;
    s.LargeChange = FLargeChange;
    return s;
  });
  FPart->OnScroll = [this](TScrollCode code, std::int32_t position) { DoScroll(code, position); };
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetKind(TScrollBarKind value) {
  if (value == FKind) return;
  FKind = value;
  FPart->Cancel();
  // Swapping width and height turns the bar on its side. This is skipped while loading, because
  // the stored bounds already match the stored kind.
  if (!HasState(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::SetParams(std::int32_t position, std::int32_t min, std::int32_t max) {
  // An inverted range collapses to a single value. The page size is then clamped to the range's
  // size in 64 bits, because Max-Min+1 can overflow 32 bits.
  if (max < min) max = min;
  const bool rangeChanged = min != FMin || max != FMax;
  FMin = min;
  FMax = max;
  FPageSize = std::clamp<std::int64_t>(FPageSize, 0, std::int64_t{FMax} - FMin + 1);
  if (rangeChanged) Invalidate();
  const TScrollRange range{FMin, FMax, FPageSize};
  // For example, with Min 0, Max 100 and PageSize 10, Limit is 91, so a requested 95 becomes 91.
  // OnChange fires only when the position actually moves.
  const std::int32_t p = std::clamp(position, FMin, range.Limit());
  if (p == FPosition) return;
  FPosition = p;
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::ValueChanged);
  Change();
}

void TScrollBar::SetMin(std::int32_t value) {
  // Raising Min above Max drags Max up with it; SetMax likewise drags Min down.
  SetParams(FPosition, value, std::max(value, FMax));
}

void TScrollBar::SetMax(std::int32_t value) {
  SetParams(FPosition, std::min(value, FMin), value);
}

void TScrollBar::SetPosition(std::int32_t value) {
  SetParams(value, FMin, FMax);
}

void TScrollBar::SetPageSize(std::int32_t value) {
  value =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::int64_t{FMax} - FMin + 1));
  if (value == FPageSize) return;
  FPageSize = value;
  Invalidate();
  // A new page size can lower Limit, so the position is clamped again.
  SetParams(FPosition, FMin, FMax);
}

TRect TScrollBar::ThumbRect() const {
  return FPart->Layout().Thumb;
}

TRect TScrollBar::TrackRect() const {
  return FPart->Layout().Track;
}

TRect TScrollBar::ArrowRect(bool after) const {
  const TScrollBarLayout l = FPart->Layout();
  return after ? l.ArrowAfter : l.ArrowBefore;
}

void TScrollBar::Scroll(TScrollCode code, int& position) {
  // The handler may change `position`, and DoScroll applies the changed value.
  if (FOnScroll) FOnScroll(this, code, position);
}

void TScrollBar::Change() {
  if (FOnChange) FOnChange(this);
}

void TScrollBar::DoScroll(TScrollCode code, std::int32_t position) {
  int p = position;
  TComponentTracker alive(this);
  // The OnScroll handler may free the bar, so SetPosition runs only if the bar still exists.
  Scroll(code, p);
  if (alive.Deleted()) return;
  SetPosition(p);
}

void TScrollBar::Dispatch(TMessage& message) {
  TComponentTracker alive(this);
  // The part sees each message before the control does. If its handling freed the bar, the base
  // dispatch is skipped.
  FPart->Handle(message);
  if (alive.Deleted()) return;
  TCustomControl::Dispatch(message);
}

void TScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && TabStop() && !Focused() && CanFocus()) SetFocus();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TScrollBar::EnabledChanged() {
  // Whatever the part was doing is cancelled when the bar is disabled.
  if (!Enabled()) FPart->Cancel();
  TCustomControl::EnabledChanged();
}

void TScrollBar::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  const TScrollRange range{FMin, FMax, FPageSize};
  const std::int64_t p = FPosition;
  // Targets are computed in 64 bits and clamped to Min..Limit. For example, position 5 with
  // SmallChange 10 and Up pressed gives -5, which becomes 0 when Min is 0.
  auto to = [&](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, FMin, range.Limit()));
  };
  TComponentTracker alive(this);
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      DoScroll(scLineUp, to(p - FSmallChange));
      break;
    case VK_RIGHT:
    case VK_DOWN:
      DoScroll(scLineDown, to(p + FSmallChange));
      break;
    case VK_PRIOR:
      DoScroll(scPageUp, to(p - FLargeChange));
      break;
    case VK_NEXT:
      DoScroll(scPageDown, to(p + FLargeChange));
      break;
    case VK_HOME:
      DoScroll(scTop, FMin);
      break;
    case VK_END:
      DoScroll(scBottom, range.Limit());
      break;
    default:
      return;
  }
  // Every handled key ends with scEndScroll at the resulting position, unless a handler freed the
  // bar.
  if (alive.Deleted()) return;
  key = 0;
  DoScroll(scEndScroll, FPosition);
}

void TScrollBar::Paint() {
  TCanvas& canvas = Canvas();
  TCanvasStateSaver saver(canvas);
  FPart->Paint(canvas, Enabled(), Focused());
}

}  // namespace tk

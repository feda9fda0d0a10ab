#pragma once
/// \file
/// TScrollBar: a bar with an arrow at each end and a thumb on a track between them, over the
/// positions Min..Max. An arrow scrolls by SmallChange (repeating while held), a press on the
/// track pages by LargeChange toward the pointer (repeating until the thumb reaches it), the
/// thumb drags; the arrow keys, Page Up/Down, Home and End do the same from the keyboard. Each
/// step is reported to OnScroll with its scroll code and the position it leads to (which the
/// handler may change) before Position takes it; OnChange follows a change of Position. With a
/// PageSize, the thumb shows the page's share of the range and scrolling stops at
/// Max - PageSize + 1, where the last page shows Max.

#include <cstdint>
#include <functional>
#include <memory>

#include "tk/controls/CustomControl.h"

namespace tk {

/// The bar's direction.
enum TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };
/// What a scroll step was: a line or a page up or down, the thumb released at a position or being
/// dragged, an end, or the end of a scrolling gesture.
enum TScrollCode : std::uint8_t {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
/// One scroll step and the position it leads to; the handler may change ScrollPos.
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBarPart;

/// A scroll bar over the positions Min..Max (see the file description above).
class TScrollBar : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TScrollBar(TComponent* owner);
  ~TScrollBar() override;

  /// The class information of TScrollBar: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The direction (default sbHorizontal, stored when different).
  TScrollBarKind Kind() const { return FKind; }
  /// Exchanges width and height when the kind changes (outside form loading).
  void SetKind(TScrollBarKind value);
  ///@{
  /// Setting Min above Max raises Max, and Max below Min lowers Min; Position follows.
  std::int32_t Min() const { return FMin; }
  void SetMin(std::int32_t value);
  ///@}
  ///@{
  /// The highest position (default 100, stored when different); see Min.
  std::int32_t Max() const { return FMax; }
  void SetMax(std::int32_t value);
  ///@}
  ///@{
  /// Kept within Min..Max - PageSize + 1 (Min..Max without a page); a change fires OnChange.
  std::int32_t Position() const { return FPosition; }
  void SetPosition(std::int32_t value);
  ///@}
  ///@{
  /// The steps of the arrows and arrow keys (SmallChange) and of the track and Page Up/Down
  /// (LargeChange); both 1 by default, stored when different.
  std::int32_t SmallChange() const { return FSmallChange; }
  void SetSmallChange(std::int32_t value) { FSmallChange = value; }
  std::int32_t LargeChange() const { return FLargeChange; }
  void SetLargeChange(std::int32_t value) { FLargeChange = value; }
  ///@}
  ///@{
  /// 0..Max-Min+1.
  std::int32_t PageSize() const { return FPageSize; }
  void SetPageSize(std::int32_t value);
  ///@}
  /// Sets position and range at once, with one OnChange at most.
  void SetParams(std::int32_t position, std::int32_t min, std::int32_t max);

  ///@{
  /// OnScroll reports each step before Position takes it; OnChange follows a change of Position.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  const TScrollEvent& OnScroll() const { return FOnScroll; }
  void SetOnScroll(TScrollEvent e) { FOnScroll = std::move(e); }
  ///@}

  ///@{
  /// The parts as drawn, in client coordinates; the thumb's is empty when there is none.
  TRect ThumbRect() const;
  TRect TrackRect() const;
  TRect ArrowRect(bool after) const;
  ///@}

  void Dispatch(TMessage& message) override;
  /// Described to assistive technology as a scroll bar with the value interface: Position in
  /// Min..Max-PageSize+1, step SmallChange.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ScrollBar; }
  void AccessibleStates(TAccessibleStates& states) const override;
  bool AccessibleRange(TAccessibleRange& range) const override;
  bool SetAccessibleValue(double value) override;

 protected:
  void EnabledChanged() override;
  void Paint() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  /// A step: the base fires OnScroll.
  virtual void Scroll(TScrollCode code, int& position);
  /// Position changed: the base fires OnChange.
  virtual void Change();

 private:
  void DoScroll(TScrollCode code, std::int32_t position);

  TScrollBarKind FKind = sbHorizontal;
  std::int32_t FMin = 0;
  std::int32_t FMax = 100;
  std::int32_t FPosition = 0;
  std::int32_t FSmallChange = 1;
  std::int32_t FLargeChange = 1;
  std::int32_t FPageSize = 0;
  TNotifyEvent FOnChange;
  TScrollEvent FOnScroll;
  std::unique_ptr<TScrollBarPart> FPart;
};

}  // namespace tk

#pragma once
/// \file
/// TTrackBar: a thumb that slides along a sunken channel over the positions Min..Max, with tick
/// marks beside it. Arrows move it by LineSize, Page Up/Down by PageSize, Home/End to the ends;
/// the pointer drags the thumb, and a press beside the thumb pages toward the pointer. A vertical
/// track bar's position grows from top to bottom.

#include <cstdint>

#include "tk/controls/CustomControl.h"
#include "tk/graphics/Bitmap.h"

namespace tk {

/// Fill the rectangle at LParam (a TRect*) with the thumb or channel rectangle in client
/// coordinates. The channel of a vertical track bar is given with its axes exchanged: left and
/// right hold its vertical extent, top and bottom its horizontal one.
inline constexpr std::uint32_t TBM_GETTHUMBRECT = WM_USER + 25;    ///< 1049
inline constexpr std::uint32_t TBM_GETCHANNELRECT = WM_USER + 26;  ///< 1050

/// The direction of a track bar's channel.
enum TTrackBarOrientation : std::uint8_t { trHorizontal, trVertical };
/// Which side of the channel the ticks are drawn on.
enum TTickMark : std::uint8_t { tmBottomRight, tmTopLeft, tmBoth };
/// Whether ticks are drawn (every Frequency positions) or not.
enum TTickStyle : std::uint8_t { tsNone, tsAuto };

/// A slider: a thumb moved along a channel by the pointer or the keys over the positions
/// Min..Max, reporting each change through OnChange. The spin edit's popup holds one.
class TTrackBar : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TTrackBar(TComponent* owner);

  /// The class information of TTrackBar: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// Setting Min above Max raises Max, and Max below Min lowers Min; Position follows.
  std::int32_t Min() const { return FMin; }
  void SetMin(std::int32_t value);
  ///@}
  ///@{
  /// The highest position (default 10, stored when different); see Min.
  std::int32_t Max() const { return FMax; }
  void SetMax(std::int32_t value);
  ///@}
  ///@{
  /// Kept within Min..Max; a change fires OnChange.
  std::int32_t Position() const { return FPosition; }
  void SetPosition(std::int32_t value);
  ///@}
  ///@{
  /// A tick every Frequency positions from Min (with tsAuto), plus both ends; 0 or less: ends only.
  std::int32_t Frequency() const { return FFrequency; }
  void SetFrequency(std::int32_t value);
  ///@}
  ///@{
  /// Where the ticks go (default tmBottomRight) and whether they are drawn (default tsAuto); stored
  /// when different.
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle value);
  ///@}
  ///@{
  /// The thumb's size across the channel, 4..1000; its width along it is half that plus one.
  int ThumbLength() const { return FThumbLength; }
  void SetThumbLength(int value);
  ///@}
  /// The channel's direction (default trHorizontal, stored when different).
  TTrackBarOrientation Orientation() const { return FOrientation; }
  /// Exchanges width and height when the orientation changes (outside form loading).
  void SetOrientation(TTrackBarOrientation value);
  ///@{
  /// The steps of the arrow keys (LineSize, default 1) and of Page Up and Page Down (PageSize,
  /// default 2).
  std::int32_t LineSize() const { return FLineSize; }
  void SetLineSize(std::int32_t value) { FLineSize = value; }
  std::int32_t PageSize() const { return FPageSize; }
  void SetPageSize(std::int32_t value) { FPageSize = value; }
  ///@}
  ///@{
  /// Whether the thumb is drawn (default true, stored when false).
  bool SliderVisible() const { return FSliderVisible; }
  void SetSliderVisible(bool value);
  ///@}

  ///@{
  /// Runs after every change of Position.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  ///@}

  /// A slider; its value is Position.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Slider; }
  void AccessibleStates(TAccessibleStates& states) const override;
  bool AccessibleRange(TAccessibleRange& range) const override;
  bool SetAccessibleValue(double value) override;

  ///@{
  /// The rectangles as drawn, in client coordinates (the thumb's also while it is hidden).
  TRect ThumbRect() const;
  TRect ChannelRect() const;
  ///@}

  void Dispatch(TMessage& message) override;

 protected:
  void EnabledChanged() override;
  void Paint() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CaptureLost() override;
  /// Position changed; the base fires OnChange.
  virtual void Changed();

 private:
  void ChangePosition(std::int64_t value);
  // Draws into `canvas` in client coordinates: the face, the channel and the ticks.
  void DrawTrack(TCanvas& canvas);
  void DrawTicks(TCanvas& canvas);
  // Draws the thumb with its bounding rectangle at `t`.
  void DrawThumb(TCanvas& canvas, const TRect& t);
  void DrawFocus(TCanvas& canvas);
  bool Vertical() const { return FOrientation == trVertical; }
  // The coordinate along the channel of a client point.
  int Along(int x, int y) const { return Vertical() ? y : x; }

  std::int32_t FMin = 0;
  std::int32_t FMax = 10;
  std::int32_t FPosition = 0;
  std::int32_t FFrequency = 1;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
  int FThumbLength = 20;
  TTrackBarOrientation FOrientation = trHorizontal;
  std::int32_t FLineSize = 1;
  std::int32_t FPageSize = 2;
  bool FSliderVisible = true;
  TNotifyEvent FOnChange;
  // While the thumb is dragged: the pointer's distance from the thumb's leading edge.
  bool FDragging = false;
  int FDragOffset = 0;
  // The track (face, channel and ticks) and the thumb as last drawn, each with everything it
  // shows then: a repaint that changes none of it copies them, so that a moving thumb costs two
  // copies instead of a fill per thumb pixel.
  struct TTrackKey {
    TSize Client;
    bool Vertical = false;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int32_t Frequency = 0;
    TTickMark TickMarks = tmBottomRight;
    TTickStyle TickStyle = tsAuto;
    int ThumbLength = 0;
    bool Enabled = false;
    TColor Color = clNone;
    friend bool operator==(const TTrackKey&, const TTrackKey&) = default;
  };
  struct TThumbKey {
    int Width = -1;
    int Height = -1;
    bool Vertical = false;
    TTickMark TickMarks = tmBottomRight;
    bool Enabled = false;
    friend bool operator==(const TThumbKey&, const TThumbKey&) = default;
  };
  TTrackKey FTrackKey{{-1, -1}};
  TBitmap FTrack;
  TThumbKey FThumbKey;
  TBitmap FThumb;
};

}  // namespace tk

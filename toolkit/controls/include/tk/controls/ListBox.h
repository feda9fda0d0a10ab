#pragma once
/// \file
/// TListBox: a sunken list of strings (Items), one per row, of which one (ItemIndex) or, with
/// MultiSelect, several are selected. The arrows, Page Up/Down, Home and End move the selection
/// (with ExtendedSelect, Shift extends it from the anchor and Ctrl moves only the focus, Space
/// toggles); typing the start of an item finds it; a click selects (Ctrl toggles and Shift
/// extends with ExtendedSelect), dragging with the button held follows the pointer; the wheel
/// scrolls. A vertical scroll bar appears when the items do not fit. With an owner-draw Style,
/// OnDrawItem paints each row.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tk/controls/CustomControl.h"
#include "tk/core/Strings.h"
#include "tk/window/Timer.h"

namespace tk {

/// How rows are drawn: by the list box, or by OnDrawItem (rows of ItemHeight).
enum TListBoxStyle : std::uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
/// The state of a row that OnDrawItem paints.
enum TOwnerDrawStateFlag : std::uint8_t { odSelected = 1, odFocused = 2, odDisabled = 4 };
/// A set of TOwnerDrawStateFlag bits.
using TOwnerDrawState = std::uint8_t;
/// Paints row Index into Rect (client coordinates) on the control's canvas.
using TDrawItemEvent =
    std::function<void(TObject* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;

class TScrollBarPart;

/// A list of strings, one per row, with one or several selected (see the file description above).
class TListBox : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TListBox(TComponent* owner);
  ~TListBox() override;

  /// The class information of TListBox: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// The rows' strings (stored as Items.Strings) and their number.
  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  int Count() const { return FItems.Count(); }
  ///@}

  ///@{
  /// The selected item (-1 for none); with MultiSelect, the item that has the focus rectangle.
  /// Setting it selects that item alone and scrolls it into view.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  ///@}
  ///@{
  /// MultiSelect lets several rows be selected (default false); ExtendedSelect (default true) makes
  /// Shift and Ctrl extend and toggle the selection as on the classic desktop. Stored when
  /// different.
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool value) { FExtendedSelect = value; }
  ///@}
  ///@{
  /// Whether row `index` is selected; with MultiSelect each row on its own, else only ItemIndex.
  bool Selected(int index) const;
  /// With MultiSelect any item; otherwise selecting makes it the ItemIndex.
  void SetSelected(int index, bool value);
  ///@}
  /// How many rows are selected (with MultiSelect; -1 without it, as the classic control answers).
  int SelCount() const;
  /// Selects no row.
  void ClearSelection();
  ///@{
  /// Whether Items keep themselves sorted (default false, stored when true).
  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool value) { FItems.SetSorted(value); }
  ///@}
  ///@{
  /// The first row shown; kept so that the last page is full when the items overflow.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int index);
  ///@}
  ///@{
  /// How rows are drawn (default lbStandard, stored when different).
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle value);
  ///@}
  ///@{
  /// The row height of the owner-draw styles; the standard style's rows are the font's height.
  int ItemHeight() const;
  void SetItemHeight(int value);
  ///@}
  /// The height rows are drawn at.
  int RowHeight() const;
  /// The row under a client point, or -1.
  int ItemAtPos(TPoint p) const;
  /// Row `index`'s rectangle in client coordinates (outside the client area when scrolled away).
  TRect ItemRect(int index) const;
  /// Whether the vertical scroll bar shows, and where (client coordinates).
  bool ScrollBarVisible() const;
  ///@{
  /// The vertical scroll bar's rectangle and its thumb's, in client coordinates; empty when hidden.
  TRect ScrollBarRect() const;
  TRect ScrollBarThumbRect() const;
  ///@}

  ///@{
  /// Paints a row of an owner-draw list.
  const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(TDrawItemEvent e) { FOnDrawItem = std::move(e); }
  ///@}

  void Dispatch(TMessage& message) override;
  /// Described to assistive technology as a list whose items are its parts, selectable and selected
  /// as in the list.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::List; }
  int AccessiblePartCount() const override { return Count(); }
  TAccessiblePart AccessiblePartInfo(int part) const override;
  TRect AccessiblePartRect(int part) const override;
  bool DoAccessiblePartAction(int part) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CaptureLost() override;
  void DoEnter() override;
  void DoExit() override;
  void EnabledChanged() override;
  void FontChanged() override;
  void BoundsChanged(const TRect& oldBounds) override;
  /// Paints one row: OnDrawItem when it is set, else the string in the selection colours.
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);

 private:
  void ItemsChanged();
  int VisibleRows() const;
  int MaxTopIndex() const;
  void ScrollIntoView(int index);
  // Moves the focus to `index` as the keyboard or pointer does, selecting as `shift` says;
  // reports OnClick when the selection changed.
  void MoveTo(int index, TShiftState shift, bool toggle);
  void SelectRange(int from, int to);
  void SelectionChanged(bool byUser);
  TRect ListRect() const;

  TStringList FItems;
  std::vector<bool> FSelection;
  int FItemIndex = -1;
  int FAnchor = -1;
  int FTopIndex = 0;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  TListBoxStyle FStyle = lbStandard;
  int FItemHeight = 13;
  bool FTracking = false;
  std::string FTyped;
  TTimer FTypedTimer{[this] {
    FTyped.clear();
    FTypedTimer.Stop();
  }};
  TDrawItemEvent FOnDrawItem;
  std::unique_ptr<TScrollBarPart> FBar;
};

}  // namespace tk

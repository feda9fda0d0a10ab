/*
 * Implements a scrolling list of strings with single, multiple and extended selection, drawn row
 * by row in Paint and scrolled by a TScrollBarPart whose state the constructor's lambda derives
 * from the item count and client height. FSelection keeps one flag per item beside FItemIndex (the
 * focused row), FAnchor (where shift ranges start) and FTopIndex (the first visible row); setters
 * and size changes re-clamp FTopIndex to MaxTopIndex. Arrow and paging keys, typed prefixes and
 * mouse clicks and drags end in MoveTo, which applies the selection rules and fires Click only for
 * a change made by the user.
 */
#include "tk/controls/ListBox.h"

#include <algorithm>

#include "Frame3D.h"
#include "ScrollBarPart.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/core/Utf8.h"
#include "tk/graphics/Metrics.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

const std::vector<std::string> kStyleNames{"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"};
// How long a pause ends the typed prefix that finds an item.
constexpr unsigned kTypeAheadMs = 1000;
// Rows the wheel scrolls per notch.
constexpr int kWheelRows = 3;

// Prefix test through CompareText on the item's first prefix.size() bytes.
bool StartsWithText(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && CompareText(s.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

const TClassInfo& TListBox::StaticClass() {
  static const TClassInfo info(
      "TListBox", &TCustomControl::StaticClass(),
      [](TComponent* owner) { return new TListBox(owner); },
      TPropertyList<TListBox>()
          .Boolean("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect, true)
          // Written even at its default, as the classic list box has none for it.
          .Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight)
          .Object<TStrings>("Items", static_cast<TStrings& (TListBox::*)()>(&TListBox::Items),
                            StringsProperties)
          .Boolean("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect, false)
          .Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false)
          .Enum("Style", &TListBox::Style, &TListBox::SetStyle, kStyleNames, lbStandard)
          .Boolean("TabStop", &TListBox::TabStop, &TListBox::SetTabStop, true)
          .Event("OnDrawItem")
          .Take());
  return info;
}

TListBox::TListBox(TComponent* owner) : TCustomControl(owner) {
  // OnClick reports a selection changed by the user, not every click.
  SetControlStyle((ControlStyle() | csOpaque) & ~static_cast<TControlStyle>(csClickEvents));
  SetBounds(Left(), Top(), 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
  FItems.OnChange = [this](TObject*) { ItemsChanged(); };
  // The bar's state is computed by this lambda from the current count, rows and FTopIndex: with 20
  // items and 5 visible rows the range is 0..19 with a page of 5, and a page step moves 4.
  FBar = std::make_unique<TScrollBarPart>(*this, [this] {
    TScrollBarState s;
    s.Bounds = ScrollBarRect();
    s.Vertical = true;
    s.Range = {0, std::max(0, Count() - 1), VisibleRows()};
    s.Position = FTopIndex;
    s.SmallChange = 1;
    s.LargeChange = std::max(1, VisibleRows() - 1);
    return s;
  });
  FBar->OnScroll = [this](TScrollCode code, std::int32_t position) {
    // scEndScroll and scPosition do not move the list; each other code sets the top row, which
    // SetTopIndex clamps.
    if (code != scEndScroll && code != scPosition) SetTopIndex(position);
  };
}

TListBox::~TListBox() = default;

void TListBox::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (Ctl3D())
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TListBox::ItemsChanged() {
  // Old flags no longer match the items, so every selection is dropped; a single-select list keeps
  // its still-valid item index selected, and the anchor restarts there.
  FSelection.assign(static_cast<std::size_t>(Count()), false);
  if (FItemIndex >= Count()) FItemIndex = -1;
  if (FItemIndex >= 0 && !FMultiSelect) FSelection[static_cast<std::size_t>(FItemIndex)] = true;
  FAnchor = FItemIndex;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::ChildrenChanged);
}

int TListBox::RowHeight() const {
  // Never below 1, as VisibleRows and ItemAtPos divide by it.
  return std::max(1, ItemHeight());
}

int TListBox::ItemHeight() const {
  // Standard style follows the font; FItemHeight only counts for the owner-draw styles.
  return FStyle == lbStandard ? Font().GetTextMetrics().tmHeight : FItemHeight;
}

void TListBox::SetItemHeight(int value) {
  value = std::clamp(value, 1, 255);
  if (value == FItemHeight) return;
  FItemHeight = value;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  Invalidate();
}

void TListBox::SetStyle(TListBoxStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  Invalidate();
}

int TListBox::VisibleRows() const {
  // Whole rows only, at least 1: a 93-pixel client with 16-pixel rows shows 5, and with 20 items
  // MaxTopIndex is 15.
  return std::max(1, ClientHeight() / RowHeight());
}

int TListBox::MaxTopIndex() const {
  return std::max(0, Count() - VisibleRows());
}

bool TListBox::ScrollBarVisible() const {
  // 64-bit product so a large count times the row height cannot overflow int.
  return std::int64_t{Count()} * RowHeight() > ClientHeight();
}

TRect TListBox::ScrollBarRect() const {
  if (!ScrollBarVisible()) return {};
  const int w = GetSystemMetrics(SM_CXVSCROLL);
  return {std::max(0, ClientWidth() - w), 0, ClientWidth(), ClientHeight()};
}

TRect TListBox::ScrollBarThumbRect() const {
  return ScrollBarVisible() ? FBar->Layout().Thumb : TRect{};
}

TRect TListBox::ListRect() const {
  TRect r = ClientRect();
  if (ScrollBarVisible()) r.Right = ScrollBarRect().Left;
  return r;
}

TRect TListBox::ItemRect(int index) const {
  // Rows above FTopIndex get negative tops; positions are relative to the client origin.
  const int top = (index - FTopIndex) * RowHeight();
  return {0, top, ListRect().Right, top + RowHeight()};
}

int TListBox::ItemAtPos(TPoint p) const {
  if (!ListRect().Contains(p)) return -1;
  const int index = FTopIndex + p.Y / RowHeight();
  return index < Count() ? index : -1;
}

void TListBox::SetTopIndex(int index) {
  index = std::clamp(index, 0, MaxTopIndex());
  if (index == FTopIndex) return;
  FTopIndex = index;
  Invalidate();
}

// Top 10 with 5 rows and index 17: the top becomes 13, putting 17 on the last row.
void TListBox::ScrollIntoView(int index) {
  if (index < 0) return;
  if (index < FTopIndex)
    SetTopIndex(index);
  else if (index >= FTopIndex + VisibleRows())
    SetTopIndex(index - VisibleRows() + 1);
}

void TListBox::SetItemIndex(int index) {
  // Any out-of-range index means no item rather than an error.
  if (index < -1 || index >= Count()) index = -1;
  FSelection.assign(static_cast<std::size_t>(Count()), false);
  FItemIndex = index;
  FAnchor = index;
  if (index >= 0) FSelection[static_cast<std::size_t>(index)] = true;
  ScrollIntoView(index);
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::SelectionChanged);
}

void TListBox::SetMultiSelect(bool value) {
  if (value == FMultiSelect) return;
  FMultiSelect = value;
  // Re-applying the item index clears the selection, leaving at most that one item selected.
  SetItemIndex(FItemIndex);
}

bool TListBox::Selected(int index) const {
  if (index < 0 || index >= Count())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  return FSelection[static_cast<std::size_t>(index)];
}

void TListBox::SetSelected(int index, bool value) {
  if (index < 0 || index >= Count())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  if (!FMultiSelect) {
    if (value)
      SetItemIndex(index);
    else if (index == FItemIndex)
      SetItemIndex(-1);
    return;
  }
  FSelection[static_cast<std::size_t>(index)] = value;
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::SelectionChanged);
}

int TListBox::SelCount() const {
  if (!FMultiSelect) return -1;  // as the classic list box answers
  return static_cast<int>(std::count(FSelection.begin(), FSelection.end(), true));
}

void TListBox::ClearSelection() {
  if (!FMultiSelect) {
    SetItemIndex(-1);
    return;
  }
  FSelection.assign(static_cast<std::size_t>(Count()), false);
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::SelectionChanged);
}

void TListBox::SelectRange(int from, int to) {
  // No anchor (-1) makes the range just `to`; flags are only set, so callers clear first when they
  // need to.
  if (from < 0) from = to;
  for (int i = std::min(from, to); i <= std::max(from, to); ++i)
    FSelection[static_cast<std::size_t>(i)] = true;
}

void TListBox::SelectionChanged(bool byUser) {
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::SelectionChanged);
  if (byUser) Click();
}

void TListBox::MoveTo(int index, TShiftState shift, bool toggle) {
  if (Count() == 0) return;
  index = std::clamp(index, 0, Count() - 1);
  // Snapshot to tell afterwards whether the selection actually changed.
  const std::vector<bool> before = FSelection;
  const int oldIndex = FItemIndex;
  auto& sel = FSelection;
  const auto at = [&](int i) { return sel[static_cast<std::size_t>(i)]; };
  // Single select: just this item. Multi without extended: only a toggle changes anything,
  // otherwise the focus just moves. Shift: range from the anchor, added to the existing selection
  // under Ctrl. Ctrl alone: toggle and re-anchor when toggling, else move focus. Plain: select
  // only this one and anchor it.
  if (!FMultiSelect) {
    sel.assign(sel.size(), false);
    sel[static_cast<std::size_t>(index)] = true;
    FAnchor = index;
  } else if (!FExtendedSelect) {
    if (toggle) sel[static_cast<std::size_t>(index)] = !at(index);
  } else if (shift.Contains(ssShift)) {
    if (!shift.Contains(ssCtrl)) sel.assign(sel.size(), false);
    SelectRange(FAnchor, index);
  } else if (shift.Contains(ssCtrl)) {
    if (toggle) {
      sel[static_cast<std::size_t>(index)] = !at(index);
      FAnchor = index;
    }
  } else {
    sel.assign(sel.size(), false);
    sel[static_cast<std::size_t>(index)] = true;
    FAnchor = index;
  }
  FItemIndex = index;
  ScrollIntoView(index);
  // A changed selection, or a new item in a single-select list, counts as a user change and fires
  // Click; a focus-only move just repaints.
  if (FSelection != before || (!FMultiSelect && oldIndex != index))
    SelectionChanged(true);
  else if (oldIndex != index)
    Invalidate();
}

void TListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (Count() == 0) return;
  const int page = std::max(1, VisibleRows() - 1);
  const int current = FItemIndex;
  int target = current;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      // Targets may fall outside the list; MoveTo clamps them, so PageUp from 2 with a page of 4
      // gives -2 and lands on 0. With no current item, Up starts at the first.
      target = current < 0 ? 0 : current - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      target = current + 1;
      break;
    case VK_PRIOR:
      target = current - page;
      break;
    case VK_NEXT:
      target = current < 0 ? page : current + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = Count() - 1;
      break;
    case VK_SPACE:
      if (!FMultiSelect) return;
      // Space toggles the focused item as a Ctrl click would, or with Shift extends the range from
      // the anchor.
      MoveTo(std::max(current, 0), shift.Contains(ssShift) ? shift : TShiftState{ssCtrl}, true);
      key = 0;
      return;
    default:
      return;
  }
  key = 0;
  // Without ExtendedSelect, the keys of a multiple selection move only the focus.
  MoveTo(target, FMultiSelect && !FExtendedSelect ? TShiftState{ssCtrl} : shift, false);
}

void TListBox::KeyPress(char32_t& key) {
  TCustomControl::KeyPress(key);
  // Control characters and DEL take no part in the search.
  if (key < 0x20 || key == 0x7F || Count() == 0) return;
  // A first character looks past the current item, so that typing it again goes on to the next
  // match; a longer prefix may still match the current one.
  const bool firstChar = FTyped.empty();
  FTyped += utf8::Encode(key);
  FTypedTimer.Start(kTypeAheadMs);
  key = 0;
  // Items Apple, Avocado, Banana with Apple current: a first 'a' starts at Avocado and selects it;
  // the search wraps round the end of the list.
  const int first = FItemIndex < 0 ? 0 : FItemIndex + (firstChar ? 1 : 0);
  for (int n = 0; n < Count(); ++n) {
    const int i = (first + n) % Count();
    if (StartsWithText(FItems[i], FTyped)) {
      MoveTo(i, {}, false);
      return;
    }
  }
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    // A click focuses the list even when Tab passes it by, as the classic one does.
    if (!Focused() && CanFocus()) SetFocus();
    if (!ScrollBarRect().Contains({x, y})) {
      const int index = ItemAtPos({x, y});
      if (index >= 0) {
        FTracking = true;
        // MoveTo can fire Click, whose handler may free this control; the tracker tells whether
        // members may still be touched.
        TComponentTracker alive(this);
        // In a multi-select list the click may toggle, depending on Ctrl and ExtendedSelect in
        // MoveTo.
        MoveTo(index, shift, FMultiSelect);
        if (alive.Deleted()) return;
      }
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
  if (FTracking && Count() > 0 && (!FMultiSelect || FExtendedSelect)) {
    // Above or below the list, the selection follows to the next row out and scrolls.
    int index = FTopIndex + (y < 0 ? -1 : y / RowHeight());
    if (y >= ListRect().Bottom) index = FTopIndex + VisibleRows();
    index = std::clamp(index, 0, Count() - 1);
    if (index != FItemIndex) {
      TComponentTracker alive(this);
      // Dragging in a multi-select list extends the range from the anchor the click set.
      MoveTo(index, FMultiSelect ? TShiftState{ssShift} : TShiftState{}, false);
      if (alive.Deleted()) return;
    }
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) FTracking = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

void TListBox::CaptureLost() {
  FTracking = false;
  FBar->Cancel();
  TCustomControl::CaptureLost();
}

void TListBox::Dispatch(TMessage& message) {
  if (message.Msg == WM_MOUSEWHEEL) {
    // The signed high word of WParam, 120 per notch: +240 scrolls up 6 rows, -120 down 3; less
    // than a notch scrolls nothing.
    const auto delta = static_cast<std::int16_t>(static_cast<std::uint32_t>(message.WParam) >> 16);
    SetTopIndex(FTopIndex - delta / 120 * kWheelRows);
    message.Result = 0;
    return;
  }
  // The scroll bar sees messages first, and only while it is shown.
  if (ScrollBarVisible()) {
    TComponentTracker alive(this);
    FBar->Handle(message);
    if (alive.Deleted()) return;
  }
  TCustomControl::Dispatch(message);
}

void TListBox::DoEnter() {
  TCustomControl::DoEnter();
  Invalidate();
}

void TListBox::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}

void TListBox::EnabledChanged() {
  FTracking = false;
  FBar->Cancel();
  TCustomControl::EnabledChanged();
}

void TListBox::FontChanged() {
  TCustomControl::FontChanged();
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
}

void TListBox::BoundsChanged(const TRect& oldBounds) {
  TCustomControl::BoundsChanged(oldBounds);
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
}

void TListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas& canvas = Canvas();
  // A handler draws the whole row itself, the focus dots excepted; by default the row is filled
  // with the brush Paint set and the text drawn 2 pixels in.
  if (FOnDrawItem) {
    FOnDrawItem(this, index, rect, state);
    return;
  }
  canvas.FillRect(rect);
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(rect.Left + 2, rect.Top, FItems[index]);
  canvas.Brush().SetStyle(bsSolid);
}

void TListBox::Paint() {
  TCanvas& canvas = Canvas();
  TCanvasStateSaver saver(canvas);
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  const TRect list = ListRect();
  canvas.FillRect(list);
  // One extra row covers a partly shown row at the bottom.
  const int rows = VisibleRows() + 1;
  for (int i = FTopIndex; i < Count() && i < FTopIndex + rows; ++i) {
    const TRect r = ItemRect(i);
    TOwnerDrawState state = 0;
    if (FSelection[static_cast<std::size_t>(i)]) state |= odSelected;
    if (Focused() && i == FItemIndex) state |= odFocused;
    if (!Enabled()) state |= odDisabled;
    // Disabled lists show selected rows without the highlight colour.
    const bool highlighted = (state & odSelected) && Enabled();
    canvas.Brush().SetColor(highlighted ? clHighlight : Color());
    canvas.Font().SetColor(!Enabled() ? clGrayText : highlighted ? clHighlightText : clWindowText);
    DrawItem(i, r, state);
    if (state & odFocused) {
      // The dotted focus rectangle, in the colour that stands out on the row.
      DrawFocusDots(canvas, r, highlighted ? clHighlightText : clWindowText);
    }
  }
  if (ScrollBarVisible()) FBar->Paint(canvas, Enabled(), false);
}

}  // namespace tk

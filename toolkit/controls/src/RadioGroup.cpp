/*
 * Provides a group box that turns its Items strings into a column layout of radio buttons. A
 * change to Items calls ItemsChanged, which resizes and relabels the buttons. Each button's click
 * reports its index to ButtonClicked, which keeps ItemIndex and the group's OnClick in step.
 * FUpdating silences those reports while the group itself checks or unchecks buttons. An ItemIndex
 * read while a form is loading is held until Loaded, because the items arrive later.
 */
#include "tk/controls/RadioGroup.h"

#include <algorithm>
#include <utility>

#include "tk/controls/RadioButton.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"

namespace tk {

namespace {
// Room left of the buttons and right of the last column, and the most columns.
constexpr int kMargin = 8;
constexpr int kMaxColumns = 16;
}  // namespace

const TClassInfo& TRadioGroup::StaticClass() {
  using T = TRadioGroup;
  static const TClassInfo info(
      "TRadioGroup", &TGroupBox::StaticClass(),
      [](TComponent* owner) { return new TRadioGroup(owner); },
      TPropertyList<T>()
          .Integer("Columns", &T::Columns, &T::SetColumns, 1)
          .Integer("ItemIndex", &T::ItemIndex, &T::SetItemIndex, -1)
          .Object<TStrings>("Items", static_cast<TStrings& (T::*)()>(&T::Items), StringsProperties)
          .Event("OnClick")
          .Take());
  return info;
}

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {
  FItems.OnChange = [this](TObject*) { ItemsChanged(); };
}

// The buttons are owned by the group and go with it.
TRadioGroup::~TRadioGroup() {
  // Stops later changes to the items from rebuilding buttons on a group that is being destroyed.
  FItems.OnChange = nullptr;
}

TRadioButton* TRadioGroup::Buttons(int index) const {
  if (index < 0 || index >= static_cast<int>(FButtons.size())) return nullptr;
  return FButtons[static_cast<size_t>(index)];
}

void TRadioGroup::SetItemIndex(int index) {
  // A form stores the index before the items it indexes: it is applied once all is read.
  if (HasState(csLoading)) {
    FPendingIndex = index;
    return;
  }
  // Any index outside -1 to Count-1 is treated as -1, which unchecks every button.
  if (index < -1 || index >= FItems.Count()) index = -1;
  if (index == FItemIndex) return;
  FItemIndex = index;
  if (index < 0) {
    FUpdating = true;
    for (TRadioButton* b : FButtons) b->SetChecked(false);
    FUpdating = false;
    return;
  }
  // Checking the button clears the others and runs the group's OnClick through ButtonClicked.
  Buttons(index)->SetChecked(true);
}

void TRadioGroup::SetColumns(int columns) {
  columns = std::clamp(columns, 1, kMaxColumns);
  if (columns == FColumns) return;
  FColumns = columns;
  ArrangeButtons();
}

void TRadioGroup::Loaded() {
  TGroupBox::Loaded();
  // std::exchange clears the pending value, so it is applied only once.
  if (FPendingIndex) SetItemIndex(*std::exchange(FPendingIndex, std::nullopt));
}

void TRadioGroup::ItemsChanged() {
  const int count = FItems.Count();
  // Surplus buttons are deleted from the end. New ones capture their own index, which stays valid
  // because buttons are only ever added or removed at the end.
  while (static_cast<int>(FButtons.size()) > count) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (static_cast<int>(FButtons.size()) < count) {
    auto* button = new TRadioButton(this);
    const int index = static_cast<int>(FButtons.size());
    button->SetEnabled(Enabled());
    button->SetOnClick([this, index](TObject*) { ButtonClicked(index); });
    button->SetParent(this);
    FButtons.push_back(button);
  }
  for (int i = 0; i < count; ++i) FButtons[static_cast<size_t>(i)]->SetCaption(FItems[i]);
  if (FItemIndex >= count) FItemIndex = -1;
  // Re-checking buttons here would run their clicks, so FUpdating keeps the rebuild from firing
  // OnClick.
  FUpdating = true;
  for (int i = 0; i < count; ++i) FButtons[static_cast<size_t>(i)]->SetChecked(i == FItemIndex);
  FUpdating = false;
  ArrangeButtons();
}

void TRadioGroup::ButtonClicked(int index) {
  if (FUpdating) return;
  FItemIndex = index;
  // While loading, the index is recorded but OnClick is not raised.
  if (HasState(csLoading)) return;
  if (OnClick()) OnClick()(this);
}

void TRadioGroup::ArrangeButtons() {
  const int count = static_cast<int>(FButtons.size());
  if (count == 0) return;
  // Columns filled top to bottom, the rows sharing the height under the caption evenly.
  const int textHeight = Font().GetTextMetrics().tmHeight;
  // The column count is rounded up. For example, 5 items in 2 columns with a client area of 200 by
  // 100 and 13-pixel text give 3 per column, columns 95 wide, rows 27 high and a first top of 14.
  // The fourth button then lands at x=103, y=14.
  const int perColumn = (count + FColumns - 1) / FColumns;
  const int columnWidth = std::max(0, (ClientWidth() - kMargin - 2) / FColumns);
  const int area = std::max(0, ClientHeight() - textHeight - 4);
  const int rowHeight = area / perColumn;
  const int top = textHeight + (area - rowHeight * perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    TRadioButton* b = FButtons[static_cast<size_t>(i)];
    b->SetBounds(kMargin + (i / perColumn) * columnWidth, top + (i % perColumn) * rowHeight,
                 std::max(0, columnWidth - 2), rowHeight);
  }
}

void TRadioGroup::BoundsChanged(const TRect& oldBounds) {
  TGroupBox::BoundsChanged(oldBounds);
  ArrangeButtons();
}

void TRadioGroup::FontChanged() {
  TGroupBox::FontChanged();
  ArrangeButtons();
}

void TRadioGroup::EnabledChanged() {
  TGroupBox::EnabledChanged();
  for (TRadioButton* b : FButtons) b->SetEnabled(Enabled());
}

}  // namespace tk

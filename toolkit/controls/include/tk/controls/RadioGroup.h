#pragma once
// TRadioGroup: a group box that shows one radio button per string of Items, in Columns columns
// filled top to bottom, and keeps the index of the checked one in ItemIndex. The buttons are its
// own (not stored in forms): a click, Space or an arrow key within the group checks one, sets
// ItemIndex and fires OnClick.

#include <optional>
#include <vector>

#include "tk/controls/GroupBox.h"
#include "tk/core/Strings.h"

namespace tk {

class TRadioButton;

/// A group box of radio buttons made from its Items: one choice of several, as an index.
class TRadioGroup : public TGroupBox {
 public:
  /// An empty group, 185 x 105, with one column and no choice.
  explicit TRadioGroup(TComponent* owner);
  ~TRadioGroup() override;

  /// The class information: Columns, ItemIndex, Items and OnClick besides the group box's.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// The captions of the buttons, one per string (an "&" marks the accelerator); stored as
  /// Items.Strings when not empty.
  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  ///@}
  /// The checked button's index, -1 (the default) for none; stored when not -1. An index out
  /// of range is -1.
  int ItemIndex() const { return FItemIndex; }
  /// Sets ItemIndex: checks that button (its OnClick and the group's fire), or clears all for -1.
  void SetItemIndex(int index);
  /// The number of columns the buttons are laid out in, 1 to 16; default 1, stored when not 1.
  int Columns() const { return FColumns; }
  /// Sets Columns (clamped to 1..16) and lays the buttons out again.
  void SetColumns(int columns);
  /// The button of an item (for tests and programs that focus one); nullptr out of range.
  TRadioButton* Buttons(int index) const;

  /// Applies an ItemIndex read before its Items.
  void Loaded() override;

 protected:
  void BoundsChanged(const TRect& oldBounds) override;
  void FontChanged() override;
  void EnabledChanged() override;

 private:
  void ItemsChanged();
  void ArrangeButtons();
  void ButtonClicked(int index);

  TStringList FItems;
  std::vector<TRadioButton*> FButtons;
  int FItemIndex = -1;
  int FColumns = 1;
  std::optional<int> FPendingIndex;
  bool FUpdating = false;
};

}  // namespace tk

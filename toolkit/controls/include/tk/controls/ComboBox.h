#pragma once
/// \file
/// TComboBox: a field with a drop-down button that opens a list of Items below it. With
/// csDropDown the field is an edit that takes any text; with csDropDownList it shows the chosen
/// item and a click anywhere on it opens the list. The list is a popup window: a click on an item
/// chooses it, a click outside or Escape closes it unchanged, the arrows and Enter work in it.
/// Closed, Alt+Down or F4 opens it, and the arrows and the wheel change the selection.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "tk/controls/CustomControl.h"
#include "tk/core/Strings.h"

namespace tk {

/// The field's kind: an edit (csDropDown), or the chosen item only (csDropDownList).
enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList };

class TCustomEdit;
class TComboDropDown;

/// A field with a drop-down list of Items (see the file description above).
class TComboBox : public TCustomControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;

  /// The class information of TComboBox: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// The list's strings (stored as Items.Strings) and their number.
  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  int Count() const;
  ///@}
  ///@{
  /// -1 for none; setting it shows that item's text.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  ///@}
  ///@{
  /// csSimple is read as csDropDown: a list always shown is not offered.
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle value);
  ///@}
  ///@{
  /// Rows the open list shows before it scrolls; at least 1.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int value) { FDropDownCount = std::max(1, value); }
  ///@}
  ///@{
  /// Whether Items keep themselves sorted (default false, stored when true).
  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool value) { FItems.SetSorted(value); }
  ///@}
  ///@{
  /// Whether the list is open; setting it opens or closes it.
  bool DroppedDown() const;
  void SetDroppedDown(bool value);
  ///@}
  /// The field's text: the edit's with csDropDown, the chosen item's with csDropDownList.
  void SetText(const std::string& text) override;
  /// The edit of csDropDown (nullptr with csDropDownList).
  TCustomEdit* Edit() const { return FEdit; }

  /// The drop-down button's rectangle in client coordinates.
  TRect ButtonRect() const;
  /// The open list's popup window (nullptr before the first drop-down).
  TWinControl* DropDownWindow() const;

  ///@{
  /// OnChange follows every change of the text (typed or chosen), OnSelect a choice from the list
  /// or the keys, OnDropDown the opening of the list and OnCloseUp its closing.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  const TNotifyEvent& OnSelect() const { return FOnSelect; }
  void SetOnSelect(TNotifyEvent e) { FOnSelect = std::move(e); }
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(TNotifyEvent e) { FOnDropDown = std::move(e); }
  const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(TNotifyEvent e) { FOnCloseUp = std::move(e); }
  ///@}

  void Dispatch(TMessage& message) override;
  /// Described to assistive technology as a combo box with its text, expanded while its list is
  /// open (then a child), and a "press" action that opens or closes the list.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ComboBox; }
  void AccessibleStates(TAccessibleStates& states) const override;
  void AccessibleChildren(std::vector<TAccessibleNode>& out) const override;
  bool AccessibleHasText() const override { return true; }
  int AccessibleActionCount() const override { return 1; }
  std::string AccessibleActionName(int index) const override;
  bool DoAccessibleAction(int index) override;

  /// The list's choice (from the popup): selects it as the user did.
  void ListChose(int index);
  /// The list closed (from the popup): releases the button and fires OnCloseUp.
  void ListClosed();
  /// Keys of the field and of the edit: the arrows, Alt+Down and F4.
  bool HandleKey(std::uint16_t key, TShiftState shift);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CaptureLost() override;
  void DoEnter() override;
  void DoExit() override;
  void EnabledChanged() override;
  void BoundsChanged(const TRect& oldBounds) override;
  void FontChanged() override;
  void Loaded() override;
  ///@{
  /// Fire OnChange and OnSelect.
  virtual void Change();
  virtual void Select();
  ///@}

 private:
  void ItemsChanged();
  void LayoutEdit();
  void ShowItemText();
  // Selects `index` as the user does: shows it and reports OnChange and OnSelect when it moved.
  void UserSelect(int index);
  void EditChanged();

  TStringList FItems;
  int FItemIndex = -1;
  std::optional<int> FPendingIndex;
  TComboBoxStyle FStyle = csDropDown;
  int FDropDownCount = 8;
  bool FButtonPressed = false;
  bool FSettingText = false;
  TCustomEdit* FEdit = nullptr;
  std::unique_ptr<TComboDropDown> FDropDown;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnSelect;
  TNotifyEvent FOnDropDown;
  TNotifyEvent FOnCloseUp;
};

}  // namespace tk

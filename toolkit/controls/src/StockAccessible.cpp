// What the stock controls show to assistive technology (tk/Accessible.h): their roles, the
// states a person sees (checked, grayed, default, open), their values and the actions that act
// as the user's click. Names come from captions as shown, without the accelerator markers.

#include <algorithm>
#include <cmath>

#include "CaptionText.h"
#include "ScrollBarGeometry.h"
#include "tk/controls/Button.h"
#include "tk/controls/ButtonControl.h"
#include "tk/controls/CheckBox.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/GroupBox.h"
#include "tk/controls/Label.h"
#include "tk/controls/ListBox.h"
#include "tk/controls/Panel.h"
#include "tk/controls/RadioButton.h"
#include "tk/controls/ScrollBar.h"

namespace tk {

namespace {

// The caption as a person reads it, else the control's fallback name.
std::string CaptionName(const std::string& caption, std::string fallback) {
  std::string shown = ParseAccelerator(caption).Text;
  return shown.empty() ? fallback : shown;
}

}  // namespace

// ---- TLabel ------------------------------------------------------------------------------

TControl* TLabel::AccessibleLabelFor() const {
  return FFocusControl;
}

std::string TLabel::AccessibleDefaultName() const {
  return CaptionName(Caption(), TGraphicControl::AccessibleDefaultName());
}

// ---- TButton -----------------------------------------------------------------------------

void TButton::AccessibleStates(TAccessibleStates& states) const {
  TCustomControl::AccessibleStates(states);
  states.Default = FDefault;
  states.Pressed = Pressed();
}

std::string TButton::AccessibleActionName(int index) const {
  return index == 0 ? "press" : "";
}

bool TButton::DoAccessibleAction(int index) {
  if (index != 0 || !Enabled() || !Visible()) return false;
  PerformClick();
  return true;
}

std::string TButton::AccessibleDefaultName() const {
  return CaptionName(Caption(), TCustomControl::AccessibleDefaultName());
}

// ---- TButtonControl, TCheckBox, TRadioButton ----------------------------------------------

std::string TButtonControl::AccessibleActionName(int index) const {
  return index == 0 ? "click" : "";
}

bool TButtonControl::DoAccessibleAction(int index) {
  if (index != 0 || !Enabled() || !Visible()) return false;
  Click();
  return true;
}

std::string TButtonControl::AccessibleDefaultName() const {
  return CaptionName(Caption(), TCustomControl::AccessibleDefaultName());
}

void TCheckBox::AccessibleStates(TAccessibleStates& states) const {
  TButtonControl::AccessibleStates(states);
  states.Checkable = true;
  states.Checked = FState == cbChecked;
  states.Indeterminate = FState == cbGrayed;
  states.Pressed = Pressed();
}

void TRadioButton::AccessibleStates(TAccessibleStates& states) const {
  TButtonControl::AccessibleStates(states);
  states.Checkable = true;
  states.Checked = FChecked;
  states.Pressed = Pressed();
}

// ---- TGroupBox, TPanel -------------------------------------------------------------------

std::string TGroupBox::AccessibleDefaultName() const {
  return CaptionName(Caption(), TCustomControl::AccessibleDefaultName());
}

std::string TPanel::AccessibleDefaultName() const {
  return CaptionName(Caption(), TCustomControl::AccessibleDefaultName());
}

// ---- TScrollBar --------------------------------------------------------------------------

void TScrollBar::AccessibleStates(TAccessibleStates& states) const {
  TCustomControl::AccessibleStates(states);
  states.Horizontal = FKind == sbHorizontal;
  states.Vertical = FKind == sbVertical;
}

bool TScrollBar::AccessibleRange(TAccessibleRange& range) const {
  // With a page, the position reaches only Max - PageSize + 1, as the classic bar allows.
  const TScrollRange limits{FMin, FMax, FPageSize};
  range = {double(FPosition), double(FMin), double(limits.Limit()), double(FSmallChange)};
  return true;
}

bool TScrollBar::SetAccessibleValue(double value) {
  if (!std::isfinite(value)) return false;
  TAccessibleRange range;
  AccessibleRange(range);
  // As program code sets it: clamped to the range, OnChange when it moved.
  SetPosition(static_cast<std::int32_t>(std::lround(std::clamp(value, range.Min, range.Max))));
  return true;
}

// ---- TListBox ----------------------------------------------------------------------------

TAccessiblePart TListBox::AccessiblePartInfo(int part) const {
  TAccessiblePart info;
  if (part < 0 || part >= Count()) return info;
  info.Role = TAccessibleRole::ListItem;
  info.Name = FItems[part];
  info.Action = "click";
  info.Selectable = true;
  info.Selected = FSelection[static_cast<std::size_t>(part)];
  return info;
}

TRect TListBox::AccessiblePartRect(int part) const {
  return ItemRect(part);
}

bool TListBox::DoAccessiblePartAction(int part) {
  if (part < 0 || part >= Count() || !Enabled()) return false;
  // As a click on the item: it becomes the current one, alone selected, and OnClick runs.
  MoveTo(part, {}, false);
  return true;
}

// ---- TComboBox ---------------------------------------------------------------------------

void TComboBox::AccessibleStates(TAccessibleStates& states) const {
  TCustomControl::AccessibleStates(states);
  // The edit inside takes the focus for the combo.
  if (FEdit && FEdit->Focused()) states.Focused = true;
  states.Expandable = true;
  states.Expanded = DroppedDown();
}

void TComboBox::AccessibleChildren(std::vector<TAccessibleNode>& out) const {
  TCustomControl::AccessibleChildren(out);
  if (DroppedDown()) out.push_back({FDropDown ? DropDownWindow() : nullptr});
}

std::string TComboBox::AccessibleActionName(int index) const {
  return index == 0 ? "press" : "";
}

bool TComboBox::DoAccessibleAction(int index) {
  if (index != 0 || !Enabled()) return false;
  SetDroppedDown(!DroppedDown());
  return true;
}

}  // namespace tk

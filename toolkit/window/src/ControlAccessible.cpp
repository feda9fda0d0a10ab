// The defaults of the describing interface for assistive technology (tk/Accessible.h): what a
// plain control and a plain windowed control show. Controls override what differs.

#include "tk/window/Control.h"
#include "tk/window/WinControl.h"
#include "tk/window/Window.h"

namespace tk {

// Assigning the current name again returns early, so NameChanged is raised only when the name
// really changes; an empty name hands the label back to AccessibleLabel's fallbacks.
void TControl::SetAccessibleName(const std::string& name) {
  if (name == FAccessibleName) return;
  FAccessibleName = name;
  NotifyAccessible(*this, TAccessibleEvent::NameChanged);
}

// Picks the first source that gives something: the explicit name, then the label control found by
// AccessibleLabelledBy (through that label's own AccessibleLabel), then AccessibleDefaultName.
std::string TControl::AccessibleLabel() const {
  if (!FAccessibleName.empty()) return FAccessibleName;
  // A label that points at this control names it, as it does for the person reading the form.
  if (const TControl* label = AccessibleLabelledBy()) return label->AccessibleLabel();
  return AccessibleDefaultName();
}

namespace {

// Depth-first search in child order, descending into windowed children, for the first control
// whose AccessibleLabelFor is the target; the container itself is not tested, and nullptr means no
// label points at it.
const TControl* FindLabelOf(const TWinControl& container, const TControl& target) {
  for (int i = 0; i < container.ControlCount(); ++i) {
    const TControl* child = container.Controls(i);
    if (child->AccessibleLabelFor() == &target) return child;
    if (const TWinControl* inner = child->AsWinControl())
      if (const TControl* found = FindLabelOf(*inner, target)) return found;
  }
  return nullptr;
}

}  // namespace

// The search covers the whole top-level window on each call, so a control with no top-level parent
// never has a label.
TControl* TControl::AccessibleLabelledBy() const {
  const TWinControl* top = TopLevelParent();
  if (!top) return nullptr;
  return const_cast<TControl*>(FindLabelOf(*top, *this));
}

TControl* TControl::AccessibleParent() const {
  return Parent();
}

// The hint wins over Name; Name is used only when the hint is empty.
std::string TControl::AccessibleDefaultName() const {
  return FHint.empty() ? Name() : FHint;
}

TAccessibleRole TControl::AccessibleRole() const {
  return TAccessibleRole::Filler;
}

// Fills only the states a plain control has; TWinControl adds focusability and focus on top of
// these.
void TControl::AccessibleStates(TAccessibleStates& states) const {
  states.Enabled = Enabled();
  states.Visible = Visible();
  states.Showing = Showing();
}

// A plain control's children are its own parts, one node per index from 0 to AccessiblePartCount()
// - 1, appended to `out` without clearing it.
void TControl::AccessibleChildren(std::vector<TAccessibleNode>& out) const {
  auto* self = const_cast<TControl*>(this);
  for (int i = 0; i < AccessiblePartCount(); ++i) out.push_back({self, i});
}

// This and the defaults below report no range, value, text editing, action or parts: false, zeros
// or empty values.
bool TControl::AccessibleRange(TAccessibleRange&) const {
  return false;
}

bool TControl::SetAccessibleValue(double) {
  return false;
}

void TControl::AccessibleSelection(int& caret, int& start, int& end) const {
  caret = start = end = 0;
}

bool TControl::SetAccessibleSelection(int, int) {
  return false;
}

bool TControl::AccessibleInsertText(int, const std::string&) {
  return false;
}

bool TControl::AccessibleDeleteText(int, int) {
  return false;
}

std::string TControl::AccessibleActionName(int) const {
  return {};
}

bool TControl::DoAccessibleAction(int) {
  return false;
}

TAccessiblePart TControl::AccessiblePartInfo(int) const {
  return {};
}

TRect TControl::AccessiblePartRect(int) const {
  return {};
}

bool TControl::DoAccessiblePartAction(int) {
  return false;
}

TAccessibleRole TWinControl::AccessibleRole() const {
  return TAccessibleRole::Panel;
}

void TWinControl::AccessibleStates(TAccessibleStates& states) const {
  TControl::AccessibleStates(states);
  states.Focusable = TabStop();
  states.Focused = Focused();
}

// Own parts come first, then visible child controls; a hidden child drops out with its whole
// subtree.
void TWinControl::AccessibleChildren(std::vector<TAccessibleNode>& out) const {
  TControl::AccessibleChildren(out);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible()) continue;
    // A child with role None is no node itself; its children take its place, through its own
    // AccessibleChildren.
    if (child->AccessibleRole() == TAccessibleRole::None)
      child->AccessibleChildren(out);
    else
      out.push_back({child});
  }
}

}  // namespace tk

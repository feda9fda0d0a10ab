#pragma once
/// \file
/// How a control describes itself to assistive technology (screen readers, accessibility-based
/// automation). Controls answer through the virtual Accessible* members of TControl; a bridge
/// (tk::accessibility) translates the answers to the desktop's accessibility protocol and is told
/// about changes through NotifyAccessible. Nothing here costs anything while no bridge listens.

#include <cstdint>
#include <string>

namespace tk {

class TControl;

/// What a control is to assistive technology (a screen reader names the role).
enum class TAccessibleRole : std::uint8_t {
  None,  ///< not shown: its children take its place
  Application,
  Frame,   ///< a top-level form with a title
  Window,  ///< a top-level window without one (a popup)
  Panel,
  Filler,
  Text,          ///< an edit
  PasswordText,  ///< an edit that shows a mask for each character
  SpinButton,
  PushButton,
  ToggleButton,
  Slider,
  ProgressBar,
  Menu,
  MenuItem,
  Label,
  CheckBox,
  RadioButton,
  ScrollBar,
  List,
  ListItem,
  ComboBox,
  CheckMenuItem,  // a menu item that can carry a check mark
  Separator,
  Dialog,  // a top-level form with a dialog frame
  MenuBar,
};

/// The states a control reports to assistive technology.
struct TAccessibleStates {
  bool Enabled = true;         ///< takes input
  bool Focusable = false;      ///< can take the keyboard focus
  bool Focused = false;        ///< has the keyboard focus
  bool Editable = false;       ///< its text can be edited
  bool Visible = true;         ///< Visible is set
  bool Showing = true;         ///< on the screen now (it and its parents visible)
  bool Active = false;         ///< the active top-level window
  bool Pressed = false;        ///< held down by the pointer now
  bool Checked = false;        ///< a toggle button that stays down, a check box or radio button on
  bool Checkable = false;      ///< can carry a check mark
  bool Indeterminate = false;  ///< a check box in its grayed state
  bool Default = false;        ///< the button Enter presses
  bool Expandable = false;     ///< a combo box
  bool Expanded = false;       ///< its list is open
  bool Horizontal = false;     ///< laid out left to right (a slider)
  bool Vertical = false;       ///< laid out top to bottom
};

/// The value interface: a number in a range, with the smallest step the control takes.
struct TAccessibleRange {
  double Value = 0;  ///< the current value
  double Min = 0;    ///< the least value
  double Max = 0;    ///< the greatest value
  double Step = 0;   ///< the smallest step; 0 for any
};

/// A part of a control that is not a control itself (an up-down's arrows): a leaf with a role, a
/// name, a rectangle in the control's client coordinates and one action.
struct TAccessiblePart {
  TAccessibleRole Role = TAccessibleRole::PushButton;  ///< what the part is
  std::string Name;                                    ///< what a screen reader says for it
  std::string Action;                                  ///< the action's name ("press"); empty: none
  bool Enabled = true;                                 ///< takes input
  bool Pressed = false;                                ///< held down now
  bool Checkable = false;                              ///< can carry a check mark
  bool Checked = false;                                ///< carries a check mark now
  bool Selectable = false;                             ///< a list's item
  bool Selected = false;                               ///< selected now
};

/// One node of the accessible tree: a control, or one of its parts (Part >= 0).
struct TAccessibleNode {
  TControl* Control = nullptr;  ///< the control
  int Part = -1;                ///< the part's index, -1 for the control itself
  /// Nodes are equal when they name the same control and part.
  friend bool operator==(const TAccessibleNode&, const TAccessibleNode&) = default;
};

/// A change that a bridge passes on to assistive technology.
enum class TAccessibleEvent : std::uint8_t {
  Focus,             ///< the control took the focus
  ValueChanged,      ///< its value interface reads another value
  TextChanged,       ///< its text changed (the bridge reports what was removed and inserted)
  CaretMoved,        ///< caret or selection moved
  ChildrenChanged,   ///< children added or removed (a popup opened or closed)
  WindowActivated,   ///< a top-level window became the active one
  StateChanged,      ///< enabled, pressed, visible or read-only changed
  NameChanged,       ///< caption, AccessibleName or hint changed
  SelectionChanged,  ///< a list's selected items changed
};

/// What a bridge implements to hear about changes. NotifyAccessible (tk/Window.h) reaches it.
class TAccessibleSink {
 public:
  virtual ~TAccessibleSink() = default;
  /// The control changed as `event` says.
  virtual void AccessibleChanged(TControl& control, TAccessibleEvent event) = 0;
  /// The control goes: drop every reference to it.
  virtual void AccessibleGone(TControl& control) = 0;
};

}  // namespace tk

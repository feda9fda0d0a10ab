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

enum class TAccessibleRole : std::uint8_t {
  None,  // not shown: its children take its place
  Application,
  Frame,   // a top-level form with a title
  Window,  // a top-level window without one (a popup)
  Panel,
  Filler,
  Text,  // an edit
  SpinButton,
  PushButton,
  ToggleButton,
  Slider,
  ProgressBar,
  Menu,
  MenuItem,
  Label,
};

struct TAccessibleStates {
  bool Enabled = true;
  bool Focusable = false;
  bool Focused = false;
  bool Editable = false;
  bool Visible = true;
  bool Showing = true;
  bool Active = false;   ///< the active top-level window
  bool Pressed = false;  ///< held down by the pointer now
  bool Checked = false;  ///< a toggle button that stays down
  bool Horizontal = false;
  bool Vertical = false;
};

/// The value interface: a number in a range, with the smallest step the control takes.
struct TAccessibleRange {
  double Value = 0;
  double Min = 0;
  double Max = 0;
  double Step = 0;
};

/// A part of a control that is not a control itself (an up-down's arrows): a leaf with a role, a
/// name, a rectangle in the control's client coordinates and one action.
struct TAccessiblePart {
  TAccessibleRole Role = TAccessibleRole::PushButton;
  std::string Name;
  std::string Action;  ///< the action's name ("press"); empty: none
  bool Enabled = true;
  bool Pressed = false;
};

/// One node of the accessible tree: a control, or one of its parts (Part >= 0).
struct TAccessibleNode {
  TControl* Control = nullptr;
  int Part = -1;
  friend bool operator==(const TAccessibleNode&, const TAccessibleNode&) = default;
};

enum class TAccessibleEvent : std::uint8_t {
  Focus,            // the control took the focus
  ValueChanged,     // its value interface reads another value
  TextChanged,      // its text changed (the bridge reports what was removed and inserted)
  CaretMoved,       // caret or selection moved
  ChildrenChanged,  // children added or removed (a popup opened or closed)
  WindowActivated,  // a top-level window became the active one
  StateChanged,     // enabled, pressed, visible or read-only changed
  NameChanged,      // caption, AccessibleName or hint changed
};

/// What a bridge implements to hear about changes. NotifyAccessible (tk/Window.h) reaches it.
class TAccessibleSink {
 public:
  virtual ~TAccessibleSink() = default;
  virtual void AccessibleChanged(TControl& control, TAccessibleEvent event) = 0;
  /// The control goes: drop every reference to it.
  virtual void AccessibleGone(TControl& control) = 0;
};

}  // namespace tk

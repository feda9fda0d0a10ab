#pragma once
// The form designer's side of design mode: the window system hands it the input meant for a
// control in csDesigning, so that the designer selects, moves and sizes the control instead of the
// control reacting.

#include "tk/core/Messages.h"

namespace tk {

class TControl;

/// The interface a form designer gives the form it edits (TForm::SetDesigner). Every mouse and
/// keyboard message meant for a designing control of that form is offered here first; the control
/// never sees it, whatever the answer.
class IDesignerHook {
 public:
  virtual ~IDesignerHook() = default;
  /// Handles `message` (in `sender`'s client coordinates) for the designer; returns whether it
  /// was used. Unused input is dropped all the same.
  virtual bool IsDesignMsg(TControl* sender, TMessage& message) = 0;
};

/// Whether `msg` is input (mouse, keyboard, hover) that design mode keeps from a control.
bool IsDesignInputMessage(std::uint32_t msg);

}  // namespace tk

#pragma once
// The ATK object of one node of the accessible tree: a control, a part of one, or (with no
// control) the application. Its GType implements the ATK interfaces the node needs (value,
// text and editable text, action, window), so that clients see only what the node offers.

#include <atk/atk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tk/window/Accessible.h"

namespace tk {

class TAtkBridge;

// A new object (one reference, the caller's); `node.Control` null makes the application object.
AtkObject* NewAtkNode(TAtkBridge& bridge, TAccessibleNode node);
// The node an object stands for; Control is null for the application and after the control went.
TAccessibleNode AtkNodeOf(AtkObject* object);
// The control went: the object answers as defunct from now on.
void SetAtkNodeDefunct(AtkObject* object);

// What the object last told clients about its text, caret, selection and value, so that a change
// is reported as what it changed.
struct TAtkNodeShown {
  std::string Text;
  int Caret = 0;
  int SelStart = 0;
  int SelEnd = 0;
  double Value = 0;
  std::uint64_t States = 0;  // bits by AtkStateType, of the states told through changes
  // The children last handed out, once a client asked for them.
  std::vector<TAccessibleNode> Children;
  bool ChildrenKnown = false;
};
TAtkNodeShown& AtkNodeShown(AtkObject* object);

}  // namespace tk

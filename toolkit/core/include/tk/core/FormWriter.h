#pragma once
/// \file
/// Describes components as a form description: the published properties that their stored rules
/// select, in storage order, and the children that GetChildren names. Integers take the smallest
/// integer type, floats are extended, enumerations, colours, cursors and charsets with a name are
/// identifiers, booleans are False/True, sets are set values, a nested object's properties carry
/// a dotted name ("Font.Height") and text that is not plain ASCII is a UTF-8 string.

#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"
#include "tk/core/FormTree.h"
#include "tk/core/Stream.h"

namespace tk {

/// The description tree of `root` and the components it stores.
TFormNode DescribeComponent(TComponent& root);
/// The binary description of `root` (signature "TPF0").
void WriteComponent(TStream& stream, TComponent& root);
/// The stored form of one value of `prop`, as the writer stores it (an identifier for a named
/// colour, a set value for a set); a Class or Event property has none (vaNull).
TFormValue PropertyFormValue(const TPropInfo& prop, const TPropValue& value);

}  // namespace tk

#pragma once
/// \file
/// Builds components from a form description through the class registry and the published
/// properties.
///
/// The reader names the root after the description, applies each stored property through the
/// property's writer at once, in stored order, and creates each child by its class name (owned
/// by the root, its parent the component it is nested in), binding the root's published fields
/// (TFieldInfo) by component name. Every component it reads is in csLoading until the whole tree
/// is read; then each gets Loaded, in the order read. A value is accepted in every type that the
/// property's kind can take (an int8 for an integer property, an integer for a float, a name for
/// a colour). On any error the reader frees every component that it created, clears the fields
/// that it bound and throws EReadError naming the component, the property and where.

#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"
#include "tk/core/FormTree.h"
#include "tk/core/Stream.h"

namespace tk {

/// Reads into an existing root, whose class is the description's class or a descendant of it.
void ReadComponent(const TFormNode& node, TComponent& root, const TClassRegistry& classes);
/// Reads a binary description from the stream into `root`.
void ReadComponent(TStream& stream, TComponent& root, const TClassRegistry& classes);
/// Creates the root by its class name, owned by `owner`, and reads into it; on error nothing is
/// left behind.
TComponent* CreateComponent(const TFormNode& node, TComponent* owner,
                            const TClassRegistry& classes);

/// The published property that a dotted path ("Font.Name") leads to in `cls`, matched without
/// regard to case as the reader matches stored names; nullptr when there is none.
const TPropInfo* FindPropertyPath(const TClassInfo& cls, const std::string& path);
/// A stored value as the reader converts it for `prop` (a name for a colour, an integer for a
/// float); nullopt where the reader would report "Invalid property value".
std::optional<TPropValue> ConvertPropertyValue(const TPropInfo& prop, const TFormValue& value);

}  // namespace tk

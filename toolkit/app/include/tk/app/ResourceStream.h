#pragma once
/// \file
/// A read-only stream over a resource embedded in the program, and reading forms from their
/// stored descriptions.

#include <string>
#include <string_view>

#include "tk/app/Resources.h"
#include "tk/core/Component.h"
#include "tk/core/Stream.h"

namespace tk {

/// A read-only stream over the bytes of a resource linked into the program.
class TResourceStream : public TCustomMemoryStream {
 public:
  /// Throws EResNotFound ("Resource NAME not found") when the module has no such resource.
  TResourceStream(HINSTANCE instance, std::string_view name, TResourceType type = RT_RCDATA);
};

/// Reads the form description stored as resource `name` into `root` through the application's
/// class registry (tk/FormReader.h). Throws EResNotFound or EReadError.
void ReadComponentRes(std::string_view name, TComponent& root);

/// Reads the description of a form made by the program: the resource named after the form's
/// class ("TFORM1" for TForm1). Returns false, changing nothing, when the program has no such
/// resource; errors of a stored description throw EReadError.
bool InitInheritedComponent(TComponent& form);

}  // namespace tk

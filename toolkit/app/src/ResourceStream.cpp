/*
 * Reads form descriptions from embedded resources: it finds the RT_RCDATA entry by name, wraps it
 * in a memory stream, and reads it through the application's class registry.
 */
#include "tk/app/ResourceStream.h"

#include <algorithm>
#include <cctype>

#include "tk/app/Application.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormReader.h"

namespace tk {

TResourceStream::TResourceStream(HINSTANCE instance, std::string_view name, TResourceType type)
    : TCustomMemoryStream(FindResource(instance, name, type)) {
  // A resource of zero bytes cannot be told apart from a missing one, so it throws as well.
  if (Memory().empty()) throw EResNotFound("Resource " + std::string(name) + " not found");
}

void ReadComponentRes(std::string_view name, TComponent& root) {
  if (!Application) throw EReadError("Forms are read through the application's classes");
  TResourceStream stream(HInstance, name, RT_RCDATA);
  ReadComponent(stream, root, Application->Classes());
}

bool InitInheritedComponent(TComponent& form) {
  std::string name = form.ClassName();
  // Builds the resource name from the class name: "TForm1" becomes "TFORM1".
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Checking first makes a missing description return false instead of raising EResNotFound from
  // the stream.
  if (FindResource(HInstance, name, RT_RCDATA).empty()) return false;
  ReadComponentRes(name, form);
  return true;
}

}  // namespace tk

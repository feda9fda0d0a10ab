#pragma once
// Names of new components: the class name without its leading T, then the lowest number that no
// component of the form uses yet ("KeloSpinEdit1", "Label2").

#include <functional>
#include <set>
#include <string>

#include "tk/core/Component.h"

namespace kelo::designer {

// "TKeloSpinEdit" -> "KeloSpinEdit"; a name without the T stays as it is.
std::string NameBase(const std::string& className);
// The first free name for a component of `className`: base and the lowest number from 1 that
// `taken` does not report.
std::string FirstFreeName(const std::string& className,
                          const std::function<bool(const std::string&)>& taken);
// The first free name for a component of `className` among the components that `root` owns,
// the root's own name and `taken` (names are compared without regard to case, as components do).
std::string UniqueName(const tk::TComponent& root, const std::string& className,
                       const std::set<std::string>& taken = {});
// Whether `name` is used by the root or a component it owns, or is in `taken` (any case).
bool NameTaken(const tk::TComponent& root, const std::string& name,
               const std::set<std::string>& taken = {});

}  // namespace kelo::designer

/*
 * Builds new component names from a class name without a leading T or t, followed by the lowest
 * free number. FirstFreeName counts against any predicate. UniqueName supplies a predicate that
 * checks the root's name, the components it owns and an extra set, all without regard to case.
 */
#include "ComponentNames.h"

#include "tk/core/Strings.h"

namespace kelo::designer {

std::string NameBase(const std::string& className) {
  // A lone "T" stays whole, so the base is never empty: "TLabel" gives "Label" and "tx" gives "x".
  if (className.size() > 1 && (className[0] == 'T' || className[0] == 't'))
    return className.substr(1);
  return className;
}

bool NameTaken(const tk::TComponent& root, const std::string& name,
               const std::set<std::string>& taken) {
  if (tk::CompareText(root.Name(), name) == 0 || root.FindComponent(name)) return true;
  for (const std::string& t : taken)
    if (tk::CompareText(t, name) == 0) return true;
  return false;
}

std::string FirstFreeName(const std::string& className,
                          const std::function<bool(const std::string&)>& taken) {
  const std::string base = NameBase(className);
  // Returns the first name the predicate rejects: with "Label1" taken, class TLabel gets "Label2".
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (!taken(name)) return name;
  }
}

std::string UniqueName(const tk::TComponent& root, const std::string& className,
                       const std::set<std::string>& taken) {
  return FirstFreeName(className,
                       [&](const std::string& name) { return NameTaken(root, name, taken); });
}

}  // namespace kelo::designer

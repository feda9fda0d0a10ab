#include "PropertyText.h"

#include <strings.h>

#include <exception>

#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"

namespace kelo::designer {

namespace {

// The name a one-property description gives the component: its own, so that messages name it,
// or a stand-in when it has none.
std::string DescribedName(const tk::TComponent& component) {
  return component.Name().empty() ? "Component" : component.Name();
}

// A message of the text reader with its position left off: the position is in the one-line
// description built here, not in anything the user wrote.
std::string WithoutPosition(std::string message) {
  const std::size_t at = message.rfind(" (at ");
  if (at != std::string::npos && message.back() == ')') message.erase(at);
  return message;
}

// A value as the text form writes it, on one line: a long string's continuation lines are
// joined.
std::string ValueText(const tk::TFormValue& value) {
  tk::TFormNode node;
  node.ClassName = "T";
  node.Name = "C";
  node.Properties.push_back({"P", value, {}});
  const std::string text = tk::WriteTextForm(node);
  // "object C: T\n  P = VALUE\nend\n"; a long string continues on indented lines.
  const std::size_t begin = text.find(" = ") + 3;
  const std::size_t end = text.rfind("\nend\n");
  std::string shown;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] != '\n') {
      shown += text[i];
      continue;
    }
    shown += ' ';
    while (i + 1 < end && text[i + 1] == ' ') ++i;
  }
  return shown;
}

// Sets a reference as the reader resolves one: by the name of the form or of a component the
// form owns; nil (or nothing) clears it.
std::string ApplyReference(tk::TComponent& component, const tk::TPropInfo& prop,
                           const tk::TFormValue& value, const std::string& where) {
  if (value.Type != tk::TValueType::vaNil && value.Type != tk::TValueType::vaIdent)
    return where + "Invalid property value";
  tk::TComponent& root = component.Owner() ? *component.Owner() : component;
  tk::TComponent* target = nullptr;
  if (value.Type == tk::TValueType::vaIdent) {
    if (strcasecmp(value.Str.c_str(), root.Name().c_str()) == 0)
      target = &root;
    else if (!(target = root.FindComponent(value.Str)))
      return where + "Invalid property value: " + value.Str;
  }
  prop.SetReference(component, target);
  return {};
}

}  // namespace

std::string PropertyText(tk::TComponent& component, std::string_view path) {
  const tk::TPropInfo* prop = tk::FindPropertyPath(component.ClassType(), std::string(path));
  if (!prop || prop->Kind == tk::TTypeKind::Event) return {};
  if (prop->Kind == tk::TTypeKind::Class) return "(" + prop->Name + ")";
  const tk::TPropValue value = prop->Get(component);
  // No reference has no name to show; the reader takes "nil" or nothing for it.
  if (prop->Kind == tk::TTypeKind::Component && std::get<std::string>(value).empty()) return {};
  return ValueText(tk::PropertyFormValue(*prop, value));
}

std::string StringLiteral(std::string_view value) {
  return ValueText(tk::StringValue(std::string(value)));
}

std::string ApplyPropertyText(tk::TComponent& component, std::string_view path,
                              std::string_view text) {
  const std::string name = DescribedName(component);
  const std::string where = "Error reading " + name + "." + std::string(path) + ": ";
  const tk::TPropInfo* prop = tk::FindPropertyPath(component.ClassType(), std::string(path));
  if (!prop) return where + "Property " + std::string(path) + " does not exist";
  if (prop->Kind == tk::TTypeKind::Event || prop->Kind == tk::TTypeKind::Class ||
      (prop->Kind != tk::TTypeKind::Component && !prop->Set))
    return where + "Invalid property value";
  if (text.find_first_not_of(' ') == text.npos) {
    // No text is no reference; for any other kind it is no value at all.
    if (prop->Kind != tk::TTypeKind::Component) return where + "Invalid property value";
    prop->SetReference(component, nullptr);
    return {};
  }
  // The value is read by the text reader itself, inside a one-property description; a text
  // that brings more than one value (a line break and a second property) is refused whole.
  tk::TFormNode node;
  try {
    node = tk::ReadTextForm("object " + name + ": T\n  " + std::string(path) + " = " +
                            std::string(text) + "\nend\n");
  } catch (const tk::EReadError& e) {
    return WithoutPosition(e.what());
  }
  if (node.Properties.size() != 1 || !node.Children.empty())
    return where + "Invalid property value";
  const tk::TFormValue& value = node.Properties.front().Value;
  try {
    if (prop->Kind == tk::TTypeKind::Component)
      return ApplyReference(component, *prop, value, where);
    const std::optional<tk::TPropValue> converted = tk::ConvertPropertyValue(*prop, value);
    if (!converted) return where + "Invalid property value";
    prop->Set(component, *converted);
  } catch (const std::exception& e) {
    return where + e.what();
  }
  return {};
}

}  // namespace kelo::designer

/*
 * Turns a selection of components into the inspector's rows and their shown values.
 * BuildPropertyRows walks the first component's properties, keeps those every selected component
 * also has, expands nested objects and sets by the paths in `expanded`, and appends the events
 * after a header. RefreshPropertyValues then reads each row's text through PropertyText on every
 * selected component and marks stored values. SetWithElement builds a set's new text when one
 * element row is toggled.
 */
#include "PropertyRows.h"

#include <algorithm>

#include "PropertyText.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"
#include "tk/core/FormReader.h"

namespace kelo::designer {

namespace {

// A property counts as shared when each component's class finds one of that name and the same
// kind; the first component also checks itself, which always matches.
bool SharedByAll(const std::vector<tk::TComponent*>& selection, const tk::TPropInfo& prop) {
  return std::all_of(selection.begin(), selection.end(), [&](tk::TComponent* c) {
    const tk::TPropInfo* other = c->ClassType().FindProperty(prop.Name);
    return other && other->Kind == prop.Kind;
  });
}

// The element names that a set text lists: "[fsBold, fsItalic]".
std::vector<std::string> SetElements(const std::string& text) {
  std::vector<std::string> names;
  std::string name;
  for (char ch : text) {
    // Brackets and spaces are dropped wherever they appear, so "[fsBold, fsItalic]" yields
    // "fsBold" then "fsItalic".
    if (ch == '[' || ch == ']' || ch == ' ') continue;
    if (ch == ',') {
      names.push_back(name);
      name.clear();
    } else {
      name += ch;
    }
  }
  // The last name has no comma after it; "[]" leaves name empty and so yields no names.
  if (!name.empty()) names.push_back(name);
  return names;
}

// Appends the property's row and, when it is expanded, its parts right after it, depth first, so
// children always follow their parent.
void AddProperty(std::vector<TPropertyRow>& rows, const tk::TPropInfo& prop,
                 const std::string& prefix, int depth, const std::set<std::string>& expanded) {
  TPropertyRow row;
  row.Path = prefix + prop.Name;
  row.Caption = prop.Name;
  row.Depth = depth;
  row.Prop = &prop;
  row.Expandable = (prop.Kind == tk::TTypeKind::Class && !prop.SubProperties.empty()) ||
                   prop.Kind == tk::TTypeKind::Set;
  // Expansion is remembered by path, so an open "Font" stays open across rebuilds and selections.
  row.Expanded = row.Expandable && expanded.count(row.Path) > 0;
  rows.push_back(row);
  if (!row.Expanded) return;
  if (prop.Kind == tk::TTypeKind::Class) {
    for (const tk::TPropInfo& sub : prop.SubProperties)
      AddProperty(rows, sub, row.Path + ".", depth + 1, expanded);
    return;
  }
  // One element row per enum name, at most 64; each keeps the set's Path and Prop and is told
  // apart by Bit and Caption.
  for (std::size_t bit = 0; bit < prop.EnumNames.size() && bit < 64; ++bit) {
    TPropertyRow element;
    element.Kind = TRowKind::SetElement;
    element.Path = row.Path;
    element.Caption = prop.EnumNames[bit];
    element.Depth = depth + 1;
    element.Prop = &prop;
    element.Bit = static_cast<int>(bit);
    rows.push_back(element);
  }
}

// Whether a writer stores the property's value for `component`; for a nested object, whether
// it stores any part of it.
bool Stored(const tk::TPropInfo& prop, tk::TComponent& component) {
  // Recursive: a nested object counts only when it is itself stored and at least one of its parts
  // is.
  if (prop.Kind == tk::TTypeKind::Class)
    return prop.IsStored(component) &&
           std::any_of(prop.SubProperties.begin(), prop.SubProperties.end(),
                       [&](const tk::TPropInfo& sub) { return Stored(sub, component); });
  // A reference counts as stored whenever it names a component.
  if (prop.Kind == tk::TTypeKind::Component)
    return !std::get<std::string>(prop.Get(component)).empty();
  return prop.Kind != tk::TTypeKind::Event && prop.IsStored(component);
}

// As Stored, for a dotted path: a nested object's part is stored only when the object is.
bool StoredPath(const std::string& path, tk::TComponent& component) {
  // Each prefix before a dot must be stored: for "Font.Style", "Font" is checked first, then the
  // full path.
  for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
    const tk::TPropInfo* outer = tk::FindPropertyPath(component.ClassType(), path.substr(0, dot));
    if (!outer || !outer->IsStored(component)) return false;
  }
  const tk::TPropInfo* prop = tk::FindPropertyPath(component.ClassType(), path);
  return prop && Stored(*prop, component);
}

std::string RowText(const TPropertyRow& row, tk::TComponent& component) {
  // Strings are shown as they stand, without the text form's quotes, as the classic inspector
  // shows a caption.
  if (row.Kind == TRowKind::Property && row.Prop->Kind == tk::TTypeKind::String)
    return std::get<std::string>(row.Prop->Get(component));
  const std::string text = PropertyText(component, row.Path);
  if (row.Kind != TRowKind::SetElement) return text;
  // An element row is "True" when its caption appears in the set's text.
  const std::vector<std::string> names = SetElements(text);
  const bool on = std::find(names.begin(), names.end(), row.Caption) != names.end();
  return on ? "True" : "False";
}

}  // namespace

std::vector<TPropertyRow> BuildPropertyRows(const std::vector<tk::TComponent*>& selection,
                                            const std::set<std::string>& expanded) {
  std::vector<TPropertyRow> rows;
  if (selection.empty()) return rows;
  std::vector<const tk::TPropInfo*> events;
  // Row order follows the first selected component's property list.
  for (const tk::TPropInfo* prop : selection.front()->ClassType().Properties()) {
    if (!SharedByAll(selection, *prop)) continue;
    // A name is unique on a form, so several components never share one value of it.
    if (selection.size() > 1 && prop->Name == "Name") continue;
    // Events are held back so that they all follow the properties under a single header.
    if (prop->Kind == tk::TTypeKind::Event)
      events.push_back(prop);
    else
      AddProperty(rows, *prop, "", 0, expanded);
  }
  // The header appears only when at least one event is shared.
  if (!events.empty()) {
    TPropertyRow header;
    header.Kind = TRowKind::Header;
    header.Caption = "Events";
    rows.push_back(header);
  }
  for (const tk::TPropInfo* prop : events) {
    TPropertyRow row;
    row.Kind = TRowKind::Event;
    row.Path = row.Caption = prop->Name;
    row.Prop = prop;
    rows.push_back(row);
  }
  RefreshPropertyValues(rows, selection);
  return rows;
}

void RefreshPropertyValues(std::vector<TPropertyRow>& rows,
                           const std::vector<tk::TComponent*>& selection) {
  for (TPropertyRow& row : rows) {
    // Every row is reset first, so header, event and element rows end with an empty Value and
    // Modified false.
    row.Value.clear();
    row.Modified = false;
    if (row.Kind == TRowKind::Header || row.Kind == TRowKind::Event || selection.empty()) continue;
    row.Value = RowText(row, *selection.front());
    for (tk::TComponent* c : selection) {
      // Once one component differs the Value is "", and it stays "" unless a later component's
      // text is itself "".
      if (RowText(row, *c) != row.Value) row.Value.clear();
      if (row.Kind == TRowKind::Property) {
        // Modified is true when any selected component stores the value.
        row.Modified = row.Modified || StoredPath(row.Path, *c);
      }
    }
  }
}

// Rebuilds the set in enum order, not in the text's order, and drops names that are not in
// EnumNames. Example: names fsBold, fsItalic, fsUnderline, setText "[fsItalic]", bit 0 on gives
// "[fsBold, fsItalic]".
std::string SetWithElement(const tk::TPropInfo& prop, const std::string& setText, int bit,
                           bool on) {
  const std::vector<std::string> names = SetElements(setText);
  std::string text = "[";
  for (std::size_t i = 0; i < prop.EnumNames.size(); ++i) {
    const bool present = static_cast<int>(i) == bit ? on
                                                    : std::find(names.begin(), names.end(),
                                                                prop.EnumNames[i]) != names.end();
    if (!present) continue;
    // The separator goes in only after the first name, while text is longer than "[".
    if (text.size() > 1) text += ", ";
    text += prop.EnumNames[i];
  }
  return text + "]";
}

}  // namespace kelo::designer

#pragma once
// The rows of the object inspector, apart from drawing: which published properties a selection
// shares, in storage order, their value texts, which differ from the default, and the rows that
// expand (a nested object's parts, a set's elements).

#include <set>
#include <string>
#include <vector>

namespace tk {
class TComponent;
struct TPropInfo;
}  // namespace tk

namespace kelo::designer {

enum class TRowKind {
  Property,    // a value with an editor
  SetElement,  // one element of a set, True or False
  Header,      // the "Events" section title
  Event,       // listed, not editable
};

struct TPropertyRow {
  TRowKind Kind = TRowKind::Property;
  // The dotted path that PropertyText takes ("Font.Name"); for a set element, the set's path.
  std::string Path;
  std::string Caption;                  // what the name column shows
  int Depth = 0;                        // indentation level: 1 for a nested part or a set element
  const tk::TPropInfo* Prop = nullptr;  // of the first selected component
  int Bit = -1;                         // a set element's bit
  bool Expandable = false;
  bool Expanded = false;
  // The shared value as PropertyText gives it (a string as it stands, without quotes), "" when
  // the selected components differ.
  std::string Value;
  // Whether any selected component stores the value: it differs from the default.
  bool Modified = false;
};

// The rows for `selection`: the properties every selected component publishes (same name and
// kind), in the first one's storage order, the parts of the nested objects and sets whose paths
// are in `expanded`, then an "Events" header and the shared events.
std::vector<TPropertyRow> BuildPropertyRows(const std::vector<tk::TComponent*>& selection,
                                            const std::set<std::string>& expanded);

// Recomputes each row's Value and Modified from `selection`.
void RefreshPropertyValues(std::vector<TPropertyRow>& rows,
                           const std::vector<tk::TComponent*>& selection);

// The set text with element `bit` of `prop` switched on or off in `setText` ("[fsBold]").
std::string SetWithElement(const tk::TPropInfo& prop, const std::string& setText, int bit, bool on);

}  // namespace kelo::designer

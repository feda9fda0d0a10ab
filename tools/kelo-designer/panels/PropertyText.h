#pragma once
// Property values as text, the way the inspector shows and takes them: the text form's own
// spelling of one value, read and written through the class's published properties, so what
// the inspector shows is what a saved form holds and what it accepts is what a form may say.

#include <string>
#include <string_view>

namespace tk {
class TComponent;
}

namespace kelo::designer {

// The value of the published property at `path` ("GuageHeight", "Font.Name") as the text form
// writes it ("clBtnFace", "[fsBold]", "1.5", "'MS Sans Serif'"). A nested object gives its class
// name in parentheses, an event or an unknown path "".
std::string PropertyText(tk::TComponent& component, std::string_view path);

// Reads `text` as the value of `path` the way the form reader reads a stored value and, when it
// is valid, sets it through the property's writer. Returns "" on success, else the reader's
// message ("Error reading KeloSpinEdit1.Value: Invalid property value"), with nothing changed.
std::string ApplyPropertyText(tk::TComponent& component, std::string_view path,
                              std::string_view text);

// The text form's literal of a string ('it''s'): what ApplyPropertyText takes for a string
// property whose text was typed as it stands.
std::string StringLiteral(std::string_view value);

}  // namespace kelo::designer

#pragma once
// A small modal dialog that asks for a file name: an edit with OK and Cancel.

#include <optional>
#include <string>

namespace kelo::designer {

// The name typed, or nothing when cancelled or left empty.
std::optional<std::string> AskFileName(const std::string& caption, const std::string& initial);

}  // namespace kelo::designer

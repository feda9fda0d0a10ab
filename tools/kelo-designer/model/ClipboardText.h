#pragma once
// Components on the clipboard travel in the text form, as the form writer writes them: one
// `object ... end` block per component, nested components inside. So a selection pastes into a
// text editor and back.

#include <string>
#include <string_view>
#include <vector>

#include "tk/core/FormTree.h"

namespace kelo::designer {

// The component named `name` anywhere below `root` (not the root itself), or nullptr.
tk::TFormNode* FindNode(tk::TFormNode& root, const std::string& name);
// The blocks of the components named, in the order given, from a form's description.
std::string ComponentsText(tk::TFormNode& form, const std::vector<std::string>& names);
// The blocks of a clipboard text. Throws tk::EReadError (with the line and column) when the text
// is not a sequence of object blocks.
std::vector<tk::TFormNode> ParseComponentsText(std::string_view text);
// Gives every block (and nested block) whose name `form` already uses, or an earlier block took,
// the first free name of its class; returns the new names of the top blocks.
std::vector<std::string> RenameClashes(const tk::TFormNode& form,
                                       std::vector<tk::TFormNode>& blocks);

}  // namespace kelo::designer

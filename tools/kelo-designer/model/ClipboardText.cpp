/*
 * Converts between selected components and clipboard text, and renames pasted blocks.
 * ComponentsText looks up each name with FindNode and concatenates the written blocks.
 * ParseComponentsText wraps the text in one outer object so the text reader parses the whole
 * sequence. RenameClashes walks the parsed blocks depth first against a name list seeded from the
 * form, so each name it settles on is also reserved for the blocks after it.
 */
#include "ClipboardText.h"

#include <set>

#include "ComponentNames.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormText.h"
#include "tk/core/Strings.h"

namespace kelo::designer {

namespace {

void CollectNames(const tk::TFormNode& node, std::vector<std::string>& names) {
  if (!node.Name.empty()) names.push_back(node.Name);
  for (const tk::TFormNode& child : node.Children) CollectNames(child, names);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (tk::CompareText(n, name) == 0) return true;
  return false;
}

// A block keeps its name unless it is empty or already in `used` (compared without case). Either
// way the final name is added before the children are visited, so no child can take its parent's
// new name.
void Rename(tk::TFormNode& node, std::vector<std::string>& used) {
  if (node.Name.empty() || Contains(used, node.Name))
    node.Name = FirstFreeName(node.ClassName,
                              [&](const std::string& name) { return Contains(used, name); });
  used.push_back(node.Name);
  for (tk::TFormNode& child : node.Children) Rename(child, used);
}

}  // namespace

// Searches depth first, each child's subtree before the next sibling, so the first match in that
// order wins; the root's own name is never compared.
tk::TFormNode* FindNode(tk::TFormNode& root, const std::string& name) {
  for (tk::TFormNode& child : root.Children) {
    if (tk::CompareText(child.Name, name) == 0) return &child;
    if (tk::TFormNode* found = FindNode(child, name)) return found;
  }
  return nullptr;
}

std::string ComponentsText(tk::TFormNode& form, const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    if (const tk::TFormNode* node = FindNode(form, name)) text += tk::WriteTextForm(*node);
  return text;
}

std::vector<tk::TFormNode> ParseComponentsText(std::string_view text) {
  // The blocks are read as the children of one outer block, so that the text reader checks the
  // whole sequence; its lines are one further down than the clipboard's.
  std::string wrapped = "object Clipboard: TComponent\n";
  wrapped += text;
  // Without this newline, text that ends mid-line would put the closing end on the last line of
  // the last block.
  if (!wrapped.empty() && wrapped.back() != '\n') wrapped += '\n';
  wrapped += "end\n";
  tk::TFormNode outer = tk::ReadTextForm(wrapped);
  // Property lines at the top level of the clipboard text would have become properties of the
  // outer block, so they are rejected.
  if (!outer.Properties.empty())
    throw tk::EReadError("The clipboard holds properties, not components");
  if (outer.Children.empty()) throw tk::EReadError("The clipboard holds no components");
  return std::move(outer.Children);
}

std::vector<std::string> RenameClashes(const tk::TFormNode& form,
                                       std::vector<tk::TFormNode>& blocks) {
  std::vector<std::string> used;
  CollectNames(form, used);
  std::vector<std::string> top;
  for (tk::TFormNode& block : blocks) {
    Rename(block, used);
    // The returned names are the top blocks' names after renaming, in block order.
    top.push_back(block.Name);
  }
  return top;
}

}  // namespace kelo::designer

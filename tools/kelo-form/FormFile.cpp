#include "FormFile.h"

#include <memory>
#include <string_view>

#include "tk/core/Component.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormBinary.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"

namespace kelo::form {

namespace {

// Editors on some systems open UTF-8 files with a byte-order mark; it is no part of the form.
std::size_t ByteOrderMarkLength(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
}

}  // namespace

TFormat DetectFormat(const std::vector<std::uint8_t>& bytes) {
  // A text form opens with a word after optional white space; anything else is taken for a
  // binary stream, so that a damaged signature reads as "Invalid stream format".
  const std::size_t start = ByteOrderMarkLength(bytes);
  const std::uint8_t* data = bytes.data() + start;
  const std::size_t size = bytes.size() - start;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b == ' ' || b == '\t' || b == '\r' || b == '\n') continue;
    const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
    return letter && !tk::HasFormSignature(data, size) &&
                   !(size >= 3 && data[0] == 'T' && data[1] == 'P' && data[2] == 'F')
               ? TFormat::Text
               : TFormat::Binary;
  }
  return TFormat::Text;
}

tk::TFormNode ParseForm(const std::vector<std::uint8_t>& bytes) {
  if (DetectFormat(bytes) == TFormat::Binary) {
    tk::TCustomMemoryStream stream(bytes);
    return tk::ReadBinaryForm(stream);
  }
  const std::size_t bom = ByteOrderMarkLength(bytes);
  return tk::ReadTextForm(
      std::string_view(reinterpret_cast<const char*>(bytes.data()) + bom, bytes.size() - bom));
}

std::vector<std::uint8_t> ToBinary(const tk::TFormNode& root) {
  tk::TMemoryStream stream;
  tk::WriteBinaryForm(root, stream);
  return stream.Bytes();
}

namespace {

void Count(const tk::TFormNode& node, TCheckResult& result) {
  ++result.Components;
  result.Properties += static_cast<int>(node.Properties.size());
  for (const tk::TFormNode& child : node.Children) Count(child, result);
}

// Whether a class that the registry does not know may be a program's own form class: named by
// the convention T + name ("TForm1").
bool IsProgramClassName(std::string_view name) {
  return name.size() > 1 && name[0] == 'T';
}

}  // namespace

TCheckResult CheckForm(tk::TFormNode root, const tk::TClassRegistry& classes) {
  TCheckResult result;
  if (const tk::TClassInfo* form = classes.Find("TForm")) {
    const tk::TClassInfo* cls = classes.Find(root.ClassName);
    if (cls ? !cls->InheritsFrom(*form) : !IsProgramClassName(root.ClassName)) {
      const std::string at = root.Pos.Describe();
      throw tk::EReadError("Error reading " + (root.Name.empty() ? root.ClassName : root.Name) +
                           ": Class " + root.ClassName + " is not a form class" +
                           (at.empty() ? "" : " (" + at + ")"));
    }
    // A form's own class belongs to the program, not to the toolkit: it is checked as the form
    // class it is based on.
    if (!cls) {
      root.ClassName = "TForm";
      result.RootCheckedAsForm = true;
    }
  }
  std::unique_ptr<tk::TComponent> made(tk::CreateComponent(root, nullptr, classes));
  Count(root, result);
  return result;
}

}  // namespace kelo::form

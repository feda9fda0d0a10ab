#include "FormFile.h"

#include <memory>

#include "tk/Component.h"
#include "tk/FormBinary.h"
#include "tk/FormReader.h"
#include "tk/FormText.h"

namespace kelo::form {

TFormat DetectFormat(const std::vector<std::uint8_t>& bytes) {
  // A text form opens with a word after optional white space; anything else is taken for a
  // binary stream, so that a damaged signature reads as "Invalid stream format".
  for (std::uint8_t b : bytes) {
    if (b == ' ' || b == '\t' || b == '\r' || b == '\n') continue;
    const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
    return letter && !tk::HasFormSignature(bytes.data(), bytes.size()) &&
                   !(bytes.size() >= 3 && bytes[0] == 'T' && bytes[1] == 'P' && bytes[2] == 'F')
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
  return tk::ReadTextForm(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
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

}  // namespace

TCheckResult CheckForm(const tk::TFormNode& root, const tk::TClassRegistry& classes) {
  TCheckResult result;
  tk::TFormNode node = root;
  // A form's own class belongs to the program, not to the toolkit: it is checked as the form
  // class it is based on.
  if (!classes.Find(node.ClassName) && classes.Find("TForm")) {
    node.ClassName = "TForm";
    result.RootCheckedAsForm = true;
  }
  std::unique_ptr<tk::TComponent> made(tk::CreateComponent(node, nullptr, classes));
  Count(root, result);
  return result;
}

}  // namespace kelo::form

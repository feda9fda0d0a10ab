// Fuzz target of the text form reader.
//
// Properties:
// 1. Any text either parses or throws EReadError; nothing crashes or recurses without bound.
// 2. A parsed text converts to a binary stream that the binary reader reads back.
// 3. text -> binary -> text -> binary gives the same bytes twice, unless the value that the
//    binary stream holds has no text form (a single out of its range became infinite): the text
//    writer then throws EStreamError.

#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormBinary.h"
#include "tk/core/FormText.h"

namespace {

std::vector<std::uint8_t> Write(const tk::TFormNode& node) {
  tk::TMemoryStream s;
  tk::WriteBinaryForm(node, s);
  return s.Bytes();
}

tk::TFormNode Read(const std::vector<std::uint8_t>& bytes) {
  tk::TCustomMemoryStream s(bytes);
  return tk::ReadBinaryForm(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tk::TFormNode tree;
  try {
    tree = tk::ReadTextForm(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tk::EReadError&) {
    return 0;
  }
  const std::vector<std::uint8_t> first = Write(tree);
  const tk::TFormNode back = Read(first);  // must not throw
  std::string text;
  try {
    text = tk::WriteTextForm(back);
  } catch (const tk::EStreamError&) {
    return 0;
  }
  FUZZ_CHECK(Write(tk::ReadTextForm(text)) == first);
  return 0;
}

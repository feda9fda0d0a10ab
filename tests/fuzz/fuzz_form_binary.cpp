// Fuzz target of the binary form reader.
//
// Properties:
// 1. Any bytes either parse or throw EReadError; nothing crashes, reads out of bounds or
//    allocates what the input only claims to have.
// 2. A parsed tree written again parses again, and writing that gives the same bytes (the
//    writer's output is a fixed point).
// 3. Converting the tree to text either works or throws EStreamError (values without a text
//    form).
// 4. Reading the tree into a form through the stock classes either works or throws EReadError,
//    and a failed read leaves the form without any component (the leak checker sees the rest).

#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormBinary.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"

namespace {

std::vector<std::uint8_t> Write(const tk::TFormNode& node) {
  tk::TMemoryStream s;
  tk::WriteBinaryForm(node, s);
  return s.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tk::TFormNode tree;
  try {
    tk::TCustomMemoryStream in({data, size});
    tree = tk::ReadBinaryForm(in);
  } catch (const tk::EReadError&) {
    return 0;
  }
  const std::vector<std::uint8_t> once = Write(tree);
  tk::TCustomMemoryStream again(once);
  FUZZ_CHECK(Write(tk::ReadBinaryForm(again)) == once);

  try {
    (void)tk::WriteTextForm(tree);
  } catch (const tk::EStreamError&) {
  }

  static const tk::TClassRegistry classes = [] {
    tk::TClassRegistry c;
    tk::RegisterStockClasses(c);
    return c;
  }();
  tk::TForm form(nullptr);
  try {
    tk::ReadComponent(tree, form, classes);
  } catch (const tk::EReadError&) {
    FUZZ_CHECK(form.ComponentCount() == 0);
  }
  return 0;
}

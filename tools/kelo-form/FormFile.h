#pragma once
// The pure work of kelo-form: reading a form file in either format, and checking a description
// against the classes that a program registers.

#include <cstdint>
#include <string>
#include <vector>

#include "tk/core/ClassInfo.h"
#include "tk/core/FormTree.h"

namespace kelo::form {

enum class TFormat { Binary, Text };

// Text when the bytes open with a word (after a UTF-8 byte-order mark and white space), except
// the "TPF" of a signature; binary otherwise.
TFormat DetectFormat(const std::vector<std::uint8_t>& bytes);
// Parses bytes of either format; throws tk::EReadError.
tk::TFormNode ParseForm(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ToBinary(const tk::TFormNode& root);

struct TCheckResult {
  int Components = 0;
  int Properties = 0;
  // Set when the root's class is not registered and the form was checked as a TForm.
  bool RootCheckedAsForm = false;
};

// Builds the description with the registered classes, as a program would when it reads it:
// the root must be a form class (TForm, a registered class based on it, or a program's own
// class, which is checked as a TForm), every class must exist and every property must take its
// value. Throws tk::EReadError. Takes the tree by value: the caller moves a large one in.
TCheckResult CheckForm(tk::TFormNode root, const tk::TClassRegistry& classes);

}  // namespace kelo::form

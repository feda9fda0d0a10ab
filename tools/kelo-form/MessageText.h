#pragma once
// Text from a file or the command line, made safe to print in a one-line message: nothing in it
// can move the cursor, clear the screen or start a terminal escape sequence.

#include <string>
#include <string_view>

namespace kelo::form {

// Copies `text`, writing each control character (C0, DEL and the C1 range U+0080..U+009F) and
// each byte of a malformed UTF-8 sequence as \xNN (upper-case hex); well-formed printable
// characters stay as they are.
std::string EscapeForMessage(std::string_view text);

}  // namespace kelo::form

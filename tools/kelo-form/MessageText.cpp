#include "MessageText.h"

#include "tk/core/Utf8.h"

namespace kelo::form {

namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
}

}  // namespace

std::string EscapeForMessage(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t cp = tk::utf8::Next(text, i);
    const std::string_view bytes = text.substr(start, i - start);
    // The decoder reads a malformed sequence as U+FFFD; only the real encoding of U+FFFD is one.
    const bool malformed = cp == tk::utf8::kReplacementChar && bytes != "\xEF\xBF\xBD";
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    if (malformed || control)
      AppendEscaped(out, bytes);
    else
      out += bytes;
  }
  return out;
}

}  // namespace kelo::form

#pragma once
// UTF-8 helpers for text that moves by whole characters.

#include <string>
#include <string_view>

namespace tk::utf8 {

// Decodes one character at `i` and advances past it; malformed bytes give U+FFFD and advance one.
char32_t Next(std::string_view s, size_t& i);
std::string Encode(char32_t cp);
// Number of characters.
int Length(std::string_view s);
// Byte offset of a character index (clamped to the text).
int ByteOffset(std::string_view s, int charIndex);
// Replaces malformed sequences by U+FFFD, so that character arithmetic stays consistent.
std::string Sanitize(std::string s);

}  // namespace tk::utf8

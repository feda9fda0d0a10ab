#pragma once
/// \file
/// UTF-8 text, by whole characters. Malformed input is read the same way everywhere (drawing,
/// measuring, editing): a bad lead byte, a missing continuation, an overlong form, a surrogate or
/// a value above U+10FFFF reads as U+FFFD and skips its longest valid-looking prefix, at least one
/// byte, so reading always makes progress.

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::utf8 {

/// U+FFFD, what a malformed sequence reads as.
inline constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes the character at `i` and advances past it; `i` must be < s.size().
char32_t Next(std::string_view s, std::size_t& i);
/// One character; surrogates and values above U+10FFFF encode U+FFFD.
std::string Encode(char32_t cp);
/// Number of characters.
int Length(std::string_view s);
/// Byte offset of a character index (clamped to the text).
int ByteOffset(std::string_view s, int charIndex);
/// Replaces each malformed sequence by U+FFFD, so that character arithmetic stays consistent.
std::string Sanitize(std::string s);

}  // namespace tk::utf8

/*
 * Helpers for UTF-8 text addressed by whole characters: decoding, encoding, counting and mapping
 * character indexes to byte offsets. Next delegates to the graphics decoder, and Length,
 * ByteOffset and Sanitize all step with it, so each malformed byte counts as one character.
 */
#include "window/Utf8.h"

#include "graphics/Utf8.h"

namespace tk::utf8 {

char32_t Next(std::string_view s, size_t& i) {
  return detail::NextCodePoint(s, i);
}

std::string Encode(char32_t cp) {
  std::string out;
  // Surrogates and values beyond U+10FFFF cannot be encoded and become U+FFFD. For example, U+00E9
  // encodes as 0xC3 0xA9.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

int Length(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    Next(s, i);
    ++n;
  }
  return n;
}

int ByteOffset(std::string_view s, int charIndex) {
  size_t i = 0;
  // A negative index gives 0; an index past the end gives the byte length.
  for (int n = 0; n < charIndex && i < s.size(); ++n) Next(s, i);
  return static_cast<int>(i);
}

std::string Sanitize(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    const char32_t cp = Next(s, i);
    // A genuine encoded U+FFFD is copied through as it is; any other decode to U+FFFD is a
    // malformed byte and is replaced.
    if (cp == 0xFFFD && !(i - start == 3 && s.compare(start, 3, "\xEF\xBF\xBD") == 0))
      out += Encode(0xFFFD);
    else
      out.append(s, start, i - start);
  }
  return out;
}

}  // namespace tk::utf8

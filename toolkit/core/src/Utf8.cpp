/*
 * UTF-8 helpers. Next decodes one code point starting at byte index i and advances i, and it
 * yields kReplacementChar for malformed input. Encode turns a code point back into bytes. Length
 * and ByteOffset count characters and convert character indices to byte offsets, stepping exactly
 * as Next does. Sanitize rewrites a string so that each malformed sequence becomes one encoded
 * replacement character, while valid bytes pass through unchanged.
 */
#include "tk/core/Utf8.h"

namespace tk::utf8 {

// Precondition: i < s.size(), because the lead byte is read without a bounds check.
char32_t Next(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t min = 0;
  // Leads C0 and C1 could only start overlong forms, and leads from F5 up would go past U+10FFFF.
  // A stray continuation byte (80 to BF) also falls to the else branch, which consumes one byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacementChar;
  }
  std::size_t k = i + 1;
  for (int n = 1; n < length; ++n, ++k) {
    // On a truncated or broken sequence, i stops at the offending byte, so that byte is decoded
    // next: "\xE2\x82A" gives a replacement and leaves i on 'A'.
    if (k >= s.size() || (byte(k) & 0xC0) != 0x80) {
      i = k;
      return kReplacementChar;
    }
    // Six payload bits per continuation byte: C3 A9 starts with cp 0x03 and becomes (0x03 << 6) |
    // 0x29 = 0xE9.
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  i = k;
  // Overlong forms (cp below min, as in E0 80 80 giving 0), values past U+10FFFF and surrogates
  // all consume their bytes and yield a replacement.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
  return cp;
}

std::string Encode(char32_t cp) {
  std::string out;
  // Code points that cannot be encoded are swapped for the replacement character before encoding.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // 0xE9 becomes C0 | 0x03 = C3, then 80 | 0x29 = A9.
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

// Both walks step over ASCII bytes directly, which every edit keystroke does over its whole
// text; anything else is decoded as Next decodes it.
int Length(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;
    else
      Next(s, i);
  }
  return n;
}

int ByteOffset(std::string_view s, int charIndex) {
  std::size_t i = 0;
  // Walking stops at the end of the string, so an index past the last character gives s.size(),
  // and an index of 0 or less gives 0.
  for (int n = 0; n < charIndex && i < s.size(); ++n) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;
    else
      Next(s, i);
  }
  return static_cast<int>(i);
}

std::string Sanitize(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    const char32_t cp = Next(s, i);
    // An encoded EF BF BD already in the text decodes to kReplacementChar as well, so it is copied
    // as it stands; any other replacement result comes from malformed bytes, which become one
    // freshly encoded replacement character.
    if (cp == kReplacementChar && !(i - start == 3 && s.compare(start, 3, "\xEF\xBF\xBD") == 0))
      out += Encode(kReplacementChar);
    else
      out.append(s, start, i - start);
  }
  return out;
}

}  // namespace tk::utf8

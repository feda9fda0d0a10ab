#pragma once
// UTF-8 decoding for text drawing and measuring.

#include <cstddef>
#include <string_view>

namespace tk::detail {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at pos and advances pos past it. A malformed sequence
// (bad lead byte, missing continuation, overlong form, surrogate, value above U+10FFFF) yields
// U+FFFD and advances past its longest valid-looking prefix, at least one byte, so decoding
// always makes progress. pos must be < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace tk::detail

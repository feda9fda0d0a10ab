#pragma once
/// \file
/// Names of well-known ordinal values as form descriptions store them: colours (clBtnFace),
/// cursors (crArrow) and font charsets (DEFAULT_CHARSET). Values without a name are stored as
/// numbers.

#include <cstdint>
#include <optional>
#include <string>

namespace tk {

///@{
/// The name of a colour, cursor or charset value, and the value of a name; nothing when there is
/// none.
std::optional<std::string> ColorToIdent(std::int64_t color);
std::optional<std::int64_t> IdentToColor(const std::string& ident);
std::optional<std::string> CursorToIdent(std::int64_t cursor);
std::optional<std::int64_t> IdentToCursor(const std::string& ident);
std::optional<std::string> CharsetToIdent(std::int64_t charset);
std::optional<std::int64_t> IdentToCharset(const std::string& ident);
///@}

}  // namespace tk

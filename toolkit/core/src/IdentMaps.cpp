/*
 * Translates numeric color, cursor and charset values to identifier names, and names back to
 * numbers. Every lookup is a linear scan over a fixed table. Number-to-name returns the first
 * entry with an equal value. Name-to-number compares ASCII letters without regard to case and
 * returns the first match. A miss yields nullopt, so that callers can fall back to writing or
 * reading the plain number. Colors come from kColorNames; cursors and charsets use the local
 * tables through the shared ToIdent and FromIdent helpers.
 */
#include "tk/core/IdentMaps.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>

#include "tk/core/ColorNames.h"

namespace tk {

namespace {

// One row of a lookup table; Name points at a string literal, so it stays valid for the whole run.
struct TIdentEntry {
  std::int64_t Value;
  const char* Name;
};

// The classic cursor numbers.
constexpr TIdentEntry kCursors[] = {
    {0, "crDefault"},     {-1, "crNone"},       {-2, "crArrow"},    {-3, "crCross"},
    {-4, "crIBeam"},      {-5, "crSize"},       {-6, "crSizeNESW"}, {-7, "crSizeNS"},
    {-8, "crSizeNWSE"},   {-9, "crSizeWE"},     {-10, "crUpArrow"}, {-11, "crHourGlass"},
    {-12, "crDrag"},      {-13, "crNoDrop"},    {-14, "crHSplit"},  {-15, "crVSplit"},
    {-16, "crMultiDrag"}, {-17, "crSQLWait"},   {-18, "crNo"},      {-19, "crAppStart"},
    {-20, "crHelp"},      {-21, "crHandPoint"}, {-22, "crSizeAll"},
};

constexpr TIdentEntry kCharsets[] = {
    {0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

// The first equal value wins, so if a table held two names for one value, the earlier name would
// be the one returned.
std::optional<std::string> ToIdent(std::span<const TIdentEntry> map, std::int64_t value) {
  for (const TIdentEntry& e : map)
    if (e.Value == value) return e.Name;
  return std::nullopt;
}

// Identifiers compare without regard to case.
bool SameIdent(std::string_view a, const std::string& b) {
  // The length test comes first, so std::equal never reads past the end of b. For example,
  // "crarrow" matches "CRARROW", while "crArrowX" fails on length alone.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast to unsigned char keeps std::tolower defined for bytes of 0x80 and above.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::int64_t> FromIdent(std::span<const TIdentEntry> map, const std::string& name) {
  for (const TIdentEntry& e : map)
    if (SameIdent(e.Name, name)) return e.Value;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ColorToIdent(std::int64_t color) {
  for (const TColorName& c : kColorNames)
    if (std::int64_t{c.Value} == color) return std::string(c.Name);
  return std::nullopt;
}
std::optional<std::int64_t> IdentToColor(const std::string& ident) {
  for (const TColorName& c : kColorNames)
    if (SameIdent(c.Name, ident)) return std::int64_t{c.Value};
  return std::nullopt;
}
std::optional<std::string> CursorToIdent(std::int64_t cursor) {
  return ToIdent(kCursors, cursor);
}
std::optional<std::int64_t> IdentToCursor(const std::string& ident) {
  return FromIdent(kCursors, ident);
}
std::optional<std::string> CharsetToIdent(std::int64_t charset) {
  return ToIdent(kCharsets, charset);
}
std::optional<std::int64_t> IdentToCharset(const std::string& ident) {
  return FromIdent(kCharsets, ident);
}

}  // namespace tk

/*
 * Translates integer values to and from identifier names for colours, cursors and character sets,
 * using three fixed tables that are searched in order. Value-to-name lookup needs an exact match
 * and returns the first entry found. Name-to-value lookup ignores letter case byte by byte, so
 * "CLRED" and "clRed" give the same value. Each public pair wraps one table, and an unknown value
 * or name yields std::nullopt rather than a default.
 */
#include "tk/IdentMaps.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace tk {

namespace {

// One table row; Name points at a string literal, so the entries can sit in constexpr arrays of
// static lifetime.
struct TIdentEntry {
  std::int64_t Value;
  const char* Name;
};

// The colour values of tk/Color.h (TColor), kept here so that the form streams, which live
// below the graphics layer, can name them; a test compares the two.
constexpr std::int64_t kSys = 0x80000000;
// The entries after clDefault combine kSys with consecutive indexes 0 through 24; the table is
// matched by scanning, so its order decides which name wins if two entries ever share a value.
constexpr TIdentEntry kColors[] = {
    {0x000000, "clBlack"},          {0x000080, "clMaroon"},
    {0x008000, "clGreen"},          {0x008080, "clOlive"},
    {0x800000, "clNavy"},           {0x800080, "clPurple"},
    {0x808000, "clTeal"},           {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},         {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},           {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},           {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},           {0xFFFFFF, "clWhite"},
    {0x1FFFFFFF, "clNone"},         {0x20000000, "clDefault"},
    {kSys | 0, "clScrollBar"},      {kSys | 1, "clBackground"},
    {kSys | 2, "clActiveCaption"},  {kSys | 3, "clInactiveCaption"},
    {kSys | 4, "clMenu"},           {kSys | 5, "clWindow"},
    {kSys | 6, "clWindowFrame"},    {kSys | 7, "clMenuText"},
    {kSys | 8, "clWindowText"},     {kSys | 9, "clCaptionText"},
    {kSys | 10, "clActiveBorder"},  {kSys | 11, "clInactiveBorder"},
    {kSys | 12, "clAppWorkSpace"},  {kSys | 13, "clHighlight"},
    {kSys | 14, "clHighlightText"}, {kSys | 15, "clBtnFace"},
    {kSys | 16, "clBtnShadow"},     {kSys | 17, "clGrayText"},
    {kSys | 18, "clBtnText"},       {kSys | 19, "clInactiveCaptionText"},
    {kSys | 20, "clBtnHighlight"},  {kSys | 21, "cl3DDkShadow"},
    {kSys | 22, "cl3DLight"},       {kSys | 23, "clInfoText"},
    {kSys | 24, "clInfoBk"},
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

// The values are not contiguous, so the table is scanned entry by entry rather than indexed.
constexpr TIdentEntry kCharsets[] = {
    {0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

// Linear scan for an exact value match: ToIdent(kCursors, -3) gives "crCross", while a value
// absent from the table, such as 1 in kCursors, gives nullopt.
std::optional<std::string> ToIdent(std::span<const TIdentEntry> map, std::int64_t value) {
  for (const TIdentEntry& e : map)
    if (e.Value == value) return e.Name;
  return std::nullopt;
}

std::optional<std::int64_t> FromIdent(std::span<const TIdentEntry> map, const std::string& name) {
  for (const TIdentEntry& e : map) {
    const std::string_view n = e.Name;
    // The length check must come first, because three-iterator std::equal reads as many characters
    // of name as n has. Each byte goes through unsigned char because std::tolower is undefined for
    // negative values other than EOF.
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return e.Value;
  }
  return std::nullopt;
}

}  // namespace

// The six wrappers differ only in the table they pass; IdentToColor("clwhite") returns 0xFFFFFF,
// and ColorToIdent(0x123456) returns nullopt.
std::optional<std::string> ColorToIdent(std::int64_t color) {
  return ToIdent(kColors, color);
}
std::optional<std::int64_t> IdentToColor(const std::string& ident) {
  return FromIdent(kColors, ident);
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

#pragma once

/// \file
/// Number <-> display text of the spin edit, and the value limits it applies. Pure functions: the
/// control passes its own Precision, ValueUnit and the locale's decimal separator on every call.
/// Texts are UTF-8; the unit and the separator are matched byte for byte, and every position or
/// count of characters below counts characters (code points), never bytes.

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

/// Number to display text: digits per precision (-1 = general format with 4 significant digits,
/// 0..6 = fixed decimals), then " " + unit when unit is not empty. Digits come from the value's
/// 18-digit decimal expansion, rounded half away from zero at the last shown digit. Fixed texts
/// show at most 15 significant digits and fall back to the general format with 15 digits from
/// 1E15 on. NaN and infinities are written "NAN", "INF" and "-INF". They never read back as NaN or
/// an infinity: on their own they fail to parse, but the unit rule and the repair of stray
/// characters can turn such a text into a number (with unit "N", "-INF N" reads as -0).
std::string FormatValue(double value, int precision, std::string_view unit, char decimalSeparator);

/// Display text to its number part: the text before the first occurrence of unit when that lies at
/// character 3 or later (trimmed of bytes <= 32), else the text before a first space at character
/// 2 or later, else the text unchanged. An empty unit leaves the text unchanged.
std::string StripUnit(std::string_view text, std::string_view unit);

/// Display text to number; std::nullopt is the conversion failure. The number part may be the
/// scientific form FormatValue writes ("1.235E4", "5E-5"); anything else is repaired (spaces
/// dropped, stray characters turned into the separator) and must then be a plain decimal number.
/// An empty number part or "-" alone gives 0. Magnitudes beyond the double range fail; tiny ones
/// give the nearest double.
std::optional<double> ParseValueText(std::string_view text, std::string_view unit,
                                     char decimalSeparator);

/// Lower bound first, upper bound last, so an inverted range always gives maxValue; equal bounds
/// switch clamping off.
double ClampValue(double x, double minValue, double maxValue);

/// Precision is always limited to -1..6.
int LimitPrecision(int precision);

}  // namespace kelo

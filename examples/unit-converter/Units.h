#pragma once
// Lengths in the units the converter offers, by their short names ("mm", "in", ...).

#include <optional>
#include <string_view>

// `value` in unit `from` expressed in unit `to`; nothing when either unit is unknown.
std::optional<double> ConvertLength(double value, std::string_view from, std::string_view to);

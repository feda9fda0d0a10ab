/*
 * Converts lengths between short-named units using a fixed table of metres per unit. ConvertLength
 * goes from the source unit to metres, then into the target unit.
 */
#include "Units.h"

#include <array>
#include <utility>

namespace {

// Metres per unit.
constexpr std::array<std::pair<std::string_view, double>, 8> kUnits{{{"mm", 0.001},
                                                                     {"cm", 0.01},
                                                                     {"m", 1.0},
                                                                     {"km", 1000.0},
                                                                     {"in", 0.0254},
                                                                     {"ft", 0.3048},
                                                                     {"yd", 0.9144},
                                                                     {"mi", 1609.344}}};

// Searches the eight entries in order by exact name match; an unlisted name gives nullopt.
std::optional<double> MetresPer(std::string_view unit) {
  for (const auto& [name, metres] : kUnits)
    if (name == unit) return metres;
  return std::nullopt;
}

}  // namespace

std::optional<double> ConvertLength(double value, std::string_view from, std::string_view to) {
  const auto a = MetresPer(from);
  const auto b = MetresPer(to);
  if (!a || !b) return std::nullopt;
  // Example: 3 ft to m is 3 × 0.3048 / 1 = 0.9144.
  return value * *a / *b;
}

// Fuzz target of the value text functions.
//
// Properties:
// 1. Parsing any bytes, under any unit and separator, neither crashes nor invokes undefined
//    behaviour, and a parsed number is finite (magnitudes beyond the double range fail).
// 2. StripUnit returns a prefix-free part of its input: never longer than the text.
// 3. For every finite double, precision -1..6, ordinary unit and separator: the text that
//    FormatValue writes parses back, and format -> parse -> format is a fixed point after one
//    round (the text shown after the first re-read never changes again).
// 4. UnitToUtf8 turns any bytes into valid UTF-8: converting its result again changes nothing.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "kelo/UnitText.h"
#include "kelo/ValueText.h"

namespace {

// Units a user would choose: letters, symbols and UTF-8, no digits, separators or spaces.
constexpr std::string_view kUnits[] = {"",
                                       "mm",
                                       "N",
                                       "%",
                                       "\xC2\xB0"
                                       "C",
                                       "kg/m\xC2\xB3",
                                       "Hz",
                                       "s",
                                       "\xE2\x82\xAC",
                                       "dB"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::fuzz::Input in(data, size);
  const auto selector = in.Take<std::uint8_t>();
  const char separator = (selector & 1) ? ',' : '.';
  const std::string_view unit = kUnits[(selector >> 1) % std::size(kUnits)];
  const int precision = static_cast<int>(in.Take<std::uint8_t>() % 8) - 1;
  const auto number = in.Take<double>();

  // 1 and 2 on the rest of the input as text, with the chosen unit and with the text's own
  // first bytes as the unit.
  const std::string_view text = in.Rest();
  for (const std::string_view u : {unit, text.substr(0, text.size() < 3 ? text.size() : 3)}) {
    if (const auto v = kelo::ParseValueText(text, u, separator)) FUZZ_CHECK(std::isfinite(*v));
    FUZZ_CHECK(kelo::StripUnit(text, u).size() <= text.size());
  }

  // 4.
  const std::string utf8 = kelo::UnitToUtf8(text);
  FUZZ_CHECK(kelo::UnitToUtf8(utf8) == utf8);

  // 3.
  if (!std::isfinite(number)) return 0;
  const std::string first = kelo::FormatValue(number, precision, unit, separator);
  const auto read1 = kelo::ParseValueText(first, unit, separator);
  FUZZ_CHECK(read1.has_value());
  const std::string second = kelo::FormatValue(*read1, precision, unit, separator);
  const auto read2 = kelo::ParseValueText(second, unit, separator);
  FUZZ_CHECK(read2.has_value());
  const std::string third = kelo::FormatValue(*read2, precision, unit, separator);
  if (third != second)
    std::fprintf(stderr, "%.17g p%d: '%s' -> '%s' -> '%s'\n", number, precision, first.c_str(),
                 second.c_str(), third.c_str());
  FUZZ_CHECK(third == second);
  return 0;
}

#pragma once

/// \file
/// The unit text of the spin edit as the edit can show it. The edit's text is UTF-8, but a unit
/// may come from 8-bit sources (old form files, code written for a Windows code page). A unit
/// that is valid UTF-8 is kept as it is; otherwise every byte that is not part of a valid UTF-8
/// sequence is read as a Windows-1252 character (a superset of Latin-1: 0xB0 is the degree sign,
/// 0x80 the euro sign; the five bytes that code page leaves undefined map to the C1 controls of
/// the same number) and written as UTF-8. So "\xB0" "C" becomes "°C", and the text the control
/// formats is exactly the text the edit stores.

#include <string>
#include <string_view>

namespace kelo {

/// The unit as UTF-8: kept when it is valid UTF-8, else each stray byte read as Windows-1252.
std::string UnitToUtf8(std::string_view unit);

}  // namespace kelo

// 8-bit unit text to the edit's UTF-8: valid UTF-8 stays, every other byte is read as
// Windows-1252.
#include "kelo/UnitText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct UnitCase {
  std::string in;
  std::string out;
};

// Guards against units that reach the edit as malformed UTF-8 (which the edit stores cleaned up,
// so the text never matched) or valid UTF-8 that is converted twice.
TEST(UnitText, InvalidBytesAreReadAsWindows1252) {
  const std::vector<UnitCase> cases = {
      {"", ""},
      {"mm", "mm"},
      {"\xC2\xB0"
       "C",
       "\xC2\xB0"
       "C"},  // already UTF-8: unchanged
      {"\xB0"
       "C",
       "\xC2\xB0"
       "C"},                                 // Latin-1 degree sign
      {"\x80", "\xE2\x82\xAC"},              // euro sign
      {"\x81", "\xC2\x81"},                  // undefined in the code page: the C1 control
      {"\x9F", "\xC5\xB8"},                  // Y with diaeresis
      {"\xB5m", "\xC2\xB5m"},                // micro sign
      {"\xFF", "\xC3\xBF"},                  // y with diaeresis
      {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},  // a cut-off sequence: both bytes mapped
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},      // overlong form
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                  // encoded surrogate
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // above U+10FFFF
      {"k\xE2\x82\xACm", "k\xE2\x82\xACm"},  // valid three-byte sequence inside
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(kelo::UnitToUtf8(c.in), c.out);
    EXPECT_EQ(kelo::UnitToUtf8(kelo::UnitToUtf8(c.in)), c.out);  // the result is valid UTF-8
  }
}

}  // namespace

// Messages that quote outside text: nothing in them may reach a terminal as a control.

#include <gtest/gtest.h>

#include <string>

#include "MessageText.h"

namespace {

// Guards against escape sequences and broken UTF-8 from a file reaching the terminal raw, and
// against printable text (including non-ASCII) being escaped needlessly.
TEST(EscapeForMessage, ControlsAndMalformedBytesAreEscaped) {
  const struct {
    std::string In, Out;
  } cases[] = {
      {"Property Left", "Property Left"},
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},  // a real U+FFFD is text
      {"a\x1B[31mb", "a\\x1B[31mb"},
      {"tab\there\nnew\rline", "tab\\x09here\\x0Anew\\x0Dline"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7F", "del\\x7F"},
      {"csi\xC2\x9B"
       "2J",
       "csi\\xC2\\x9B2J"},  // C1 controls, UTF-8 encoded
      {"bad\xFF\xFE", "bad\\xFF\\xFE"},
      {"cut\xE2\x80", "cut\\xE2\\x80"},  // a sequence cut short
      {"overlong\xC0\xAF", "overlong\\xC0\\xAF"},
      {"surrogate\xED\xA0\x80", "surrogate\\xED\\xA0\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(kelo::form::EscapeForMessage(c.In), c.Out) << c.In;
}

}  // namespace

// The binary form format ("TPF0") without any classes: the value encodings, class names with and
// without flags, and the errors of malformed streams.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FormBytes.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormBinary.h"
#include "tk/core/FormTree.h"
#include "tk/core/Stream.h"

using namespace tk;

namespace {

using namespace tk::testing;  // the bytes of FormBytes.h

// Guards against a wrong 80-bit layout: bytes checked against the format's known encodings.
TEST(FormBinary, ExtendedIsThe80BitFormat) {
  struct Case {
    long double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {1.0L, B({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
      {100.0L, B({0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0x40})},
      {-2.5L, B({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0})},
      {0.0L, B({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {std::numeric_limits<long double>::infinity(), B({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
  };
  for (const Case& c : cases) {
    const auto b = EncodeExtended(c.value);
    EXPECT_EQ(Bytes(b.begin(), b.end()), c.bytes) << static_cast<double>(c.value);
    EXPECT_EQ(DecodeExtended(b), c.value);
  }
  // Doubles of every magnitude travel exactly, down to the smallest subnormal.
  for (double d : {0.1, -1e-300, 1e300, 4.9406564584124654e-324, 123456.789}) {
    EXPECT_EQ(static_cast<double>(DecodeExtended(EncodeExtended(d))), d);
  }
  EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::nanl("")))));
}

// Guards against a writer that wastes bytes or overflows a narrow type.
TEST(FormBinary, SmallestIntegerType) {
  struct Case {
    std::int64_t value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0, B({2, 0})},
      {127, B({2, 0x7F})},
      {-128, B({2, 0x80})},
      {128, B({3, 0x80, 0})},
      {-129, B({3, 0x7F, 0xFF})},
      {359, B({3, 0x67, 0x01})},
      {32768, B({4, 0, 0x80, 0, 0})},
      {-2147483648LL, B({4, 0, 0, 0, 0x80})},
      {2147483648LL, B({19, 0, 0, 0, 0x80, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    TFormNode node;
    node.ClassName = "T";
    node.Properties.push_back({"V", IntegerValue(c.value), {}});
    const Bytes expected =
        Cat({B({'T', 'P', 'F', '0'}), Str("T"), Str(""), Str("V"), c.bytes, B({0, 0})});
    EXPECT_EQ(ToBinary(node), expected) << c.value;
    EXPECT_EQ(FromBinary(expected).Properties.at(0).Value.Int, c.value);
  }
}

// Guards against a class name whose length byte reads as a flags byte (240 and more).
TEST(FormBinary, LongClassNamesReadBackWithOrWithoutFlags) {
  for (const std::size_t length : {239u, 240u, 255u}) {
    for (const std::uint8_t flags : {std::uint8_t{0}, std::uint8_t{ffInline}}) {
      TFormNode node;
      node.ClassName = std::string(length, '\xF0');
      node.Flags = flags;
      const Bytes bytes = ToBinary(node);
      const bool prefixed = flags != 0 || length >= 240;
      EXPECT_EQ(bytes[4], prefixed ? 0xF0 | flags : length) << length << " " << int(flags);
      const TFormNode back = FromBinary(bytes);
      EXPECT_EQ(back.ClassName, node.ClassName) << length << " " << int(flags);
      EXPECT_EQ(back.Flags, flags) << length;
    }
  }
}

struct MalformedBinary {
  const char* Name;
  Bytes Data;
  const char* Error;
};

const Bytes kHead = Cat({B({'T', 'P', 'F', '0'}), Str("TForm1"), Str("Form1")});

// Guards against crashes and vague errors on damaged streams: each names what and where.
TEST(FormBinary, MalformedStreams) {
  const MalformedBinary cases[] = {
      {"signature", Cat({B({'T', 'P', 'F', '1'}), Str("TForm1"), Str("Form1"), B({0, 0})}),
       "Invalid stream format (at offset 0)"},
      {"empty", {}, "Invalid stream format (at offset 0)"},
      {"truncated name", Cat({B({'T', 'P', 'F', '0'}), Str("TForm1"), B({5, 'F'})}),
       "Error reading <TForm1>: Stream read error (at offset 12)"},
      {"truncated value", Cat({kHead, Str("Left"), B({4, 1, 2})}),
       "Error reading Form1.Left: Stream read error (at offset 23)"},
      {"no end of properties", Cat({kHead, Str("Left"), B({2, 1})}),
       "Error reading Form1: Stream read error (at offset 24)"},
      {"no end of children", Cat({kHead, B({0})}),
       "Error reading Form1: Stream read error (at offset 18)"},
      {"unknown value type", Cat({kHead, Str("Left"), B({22, 0, 0})}),
       "Error reading Form1.Left: Invalid property value (at offset 22)"},
      {"huge string length", Cat({kHead, Str("S"), B({12, 0xFF, 0xFF, 0xFF, 0x7F})}),
       "Error reading Form1.S: Stream read error (at offset 24)"},
      {"bad flags", Cat({B({'T', 'P', 'F', '0', 0xF8}), Str("TForm1"), Str("Form1"), B({0, 0})}),
       "Invalid stream format (at offset 4)"},
      {"empty class name", Cat({B({'T', 'P', 'F', '0'}), Str(""), Str("X"), B({0, 0})}),
       "Invalid stream format (at offset 4)"},
      {"child truncated", Cat({kHead, B({0}), Str("TPanel"), Str("Panel1"), Str("Top")}),
       "Error reading Form1.Panel1.Top: Stream read error (at offset 36)"},
  };
  for (const MalformedBinary& c : cases) {
    try {
      FromBinary(c.Data);
      ADD_FAILURE() << c.Name << ": no exception";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.Name;
    }
  }
  // Nesting beyond the limit is refused before it exhausts the stack.
  Bytes deep(B({'T', 'P', 'F', '0'}));
  for (int i = 0; i < 100; ++i) {
    const Bytes level = Cat({Str("TPanel"), Str("P"), B({0})});
    deep.insert(deep.end(), level.begin(), level.end());
  }
  EXPECT_THROW(FromBinary(deep), EReadError);
}

}  // namespace

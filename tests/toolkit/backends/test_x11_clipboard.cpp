// The X11 backend's clipboard rules: the answer to each requested target and the Latin-1 of
// the STRING target.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "X11Clipboard.h"

namespace tk::x11 {
namespace {

TEST(X11Clipboard, TheReplyForEachTarget) {
  const std::pair<const char*, TClipboardReply> cases[] = {
      {"TARGETS", TClipboardReply::Targets},
      {"UTF8_STRING", TClipboardReply::Utf8},
      {"text/plain;charset=utf-8", TClipboardReply::Utf8},
      {"STRING", TClipboardReply::Latin1},
      {"TEXT", TClipboardReply::Latin1},
      {"MULTIPLE", TClipboardReply::Multiple},  // what clipboard managers ask for
      // Not offered: plain text/plain has no stated encoding; INCR is a type, not a target.
      {"text/plain", TClipboardReply::Refuse},
      {"INCR", TClipboardReply::Refuse},
      {"image/png", TClipboardReply::Refuse},
      {"utf8_string", TClipboardReply::Refuse},  // atom names are case-sensitive
      {"", TClipboardReply::Refuse},
  };
  for (const auto& [target, expected] : cases) EXPECT_EQ(ReplyFor(target), expected) << target;
}

TEST(X11Clipboard, APropertyHoldsARequestLessItsHeader) {
  const std::pair<long, std::size_t> cases[] = {
      {65535, 262116},  // the core protocol's largest request (Xvfb, Xorg without BIG-REQUESTS)
      {4096, 16360},    // the smallest a server may allow
      {1000, 16360},    // a broken answer: the protocol's minimum
      {0, 16360},
  };
  for (const auto& [units, expected] : cases) EXPECT_EQ(MaxPropertyBytes(units), expected) << units;
}

// Guards against a lost or repeated byte at a part's edge, a missing end marker (the requestor
// would wait forever) or a second one.
TEST(X11Clipboard, IncrSendsThePartsThenOneEmptyPart) {
  struct Case {
    std::size_t Size, Part;
    std::vector<std::size_t> Parts;  // the sizes Next returns, the final 0 included
  };
  const Case cases[] = {
      {10, 4, {4, 4, 2, 0}},
      {8, 4, {4, 4, 0}},  // an exact multiple still ends with the empty part
      {3, 4, {3, 0}},
      {1, 1, {1, 0}},
      {0, 4, {0}},
      {5, 0, {1, 1, 1, 1, 1, 0}},  // a zero part size sends byte by byte rather than never
  };
  for (const Case& c : cases) {
    std::string data(c.Size, '\0');
    for (std::size_t i = 0; i < c.Size; ++i) data[i] = static_cast<char>('a' + i % 26);
    TIncrSender sender(data, c.Part);
    std::vector<std::size_t> sizes;
    std::string joined;
    while (!sender.Done() && sizes.size() < 64) {
      const std::string_view part = sender.Next();
      sizes.push_back(part.size());
      joined += part;
    }
    EXPECT_EQ(sizes, c.Parts) << c.Size << " in parts of " << c.Part;
    EXPECT_EQ(joined, data);
    EXPECT_TRUE(sender.Next().empty());
  }
}

TEST(X11Clipboard, APasteAsksForUtf8BeforeLatin1AndNothingElse) {
  using Offered = std::vector<std::string_view>;
  const std::pair<Offered, std::string_view> cases[] = {
      {{"TARGETS", "STRING", "UTF8_STRING", "TEXT"}, "UTF8_STRING"},
      {{"text/plain;charset=utf-8", "STRING"}, "text/plain;charset=utf-8"},
      {{"TARGETS", "TEXT", "STRING"}, "STRING"},
      {{"TARGETS", "image/png", "text/html"}, ""},  // no text we read: nothing is pasted
      {{"TARGETS"}, ""},
      {{}, ""},
  };
  for (const auto& [offered, expected] : cases)
    EXPECT_EQ(ChooseTarget(offered), expected) << offered.size() << " targets";
}

TEST(X11Clipboard, Utf8ToLatin1KeepsWhatLatin1HoldsAndMarksTheRest) {
  EXPECT_EQ(Utf8ToLatin1("0.00"), "0.00");
  EXPECT_EQ(Utf8ToLatin1("5 µm, café"), "5 \xB5m, caf\xE9");
  EXPECT_EQ(Utf8ToLatin1("10 €"), "10 ?");
  EXPECT_EQ(Utf8ToLatin1("😀x"), "?x");
  EXPECT_EQ(Utf8ToLatin1("a\xFF"
                         "b"),
            "a?b");  // malformed UTF-8 reads as U+FFFD
  EXPECT_EQ(Utf8ToLatin1(""), "");
}

TEST(X11Clipboard, Latin1ToUtf8EncodesEveryByte) {
  EXPECT_EQ(Latin1ToUtf8("pasted"), "pasted");
  EXPECT_EQ(Latin1ToUtf8("caf\xE9 \xB5"), "café µ");
  EXPECT_EQ(Latin1ToUtf8("\xFF"), "ÿ");
  EXPECT_EQ(Latin1ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8("\xA0\xC0\xFF")), "\xA0\xC0\xFF");
}

}  // namespace
}  // namespace tk::x11

// The X11 backend's clipboard rules: the answer to each requested target and the Latin-1 of
// the STRING target.

#include <gtest/gtest.h>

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
      // Not offered: plain text/plain has no stated encoding, MULTIPLE and INCR are left out.
      {"text/plain", TClipboardReply::Refuse},
      {"MULTIPLE", TClipboardReply::Refuse},
      {"INCR", TClipboardReply::Refuse},
      {"image/png", TClipboardReply::Refuse},
      {"utf8_string", TClipboardReply::Refuse},  // atom names are case-sensitive
      {"", TClipboardReply::Refuse},
  };
  for (const auto& [target, expected] : cases) EXPECT_EQ(ReplyFor(target), expected) << target;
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

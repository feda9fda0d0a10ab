#pragma once
// The X11 backend's clipboard rules, free of any connection: which answer a request for our
// selection gets, and the conversions between UTF-8 and the Latin-1 of the STRING target.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tk::x11 {

// What a request for the selection we own is answered with, by the target it asks for.
enum class TClipboardReply {
  Targets,   // the list of targets we offer (TARGETS)
  Utf8,      // the text as UTF-8 (UTF8_STRING, text/plain;charset=utf-8)
  Latin1,    // the text as ISO Latin-1 (STRING, TEXT)
  Multiple,  // several targets at once, each into a property of its own (MULTIPLE)
  Refuse,    // anything else: the requester gets no property
};

TClipboardReply ReplyFor(std::string_view targetName);

// The largest text a single property holds, in bytes, on a server whose requests may be
// `maxRequestUnits` 4-byte units long (XMaxRequestSize): the ChangeProperty request's own header
// takes the rest. Larger texts go in parts (INCR).
std::size_t MaxPropertyBytes(long maxRequestUnits);

// The parts of a text sent with the incremental protocol (INCR, ICCCM 2.7.2): each part when the
// requestor has deleted the previous one, then an empty part that ends the transfer.
class TIncrSender {
 public:
  TIncrSender(std::string data, std::size_t partBytes);
  // The next part; empty for the final one, after which Done().
  std::string_view Next();
  bool Done() const { return FDone; }

 private:
  std::string FData;
  std::size_t FPartBytes;
  std::size_t FOffset = 0;
  bool FDone = false;
};

// The target a paste asks for among the ones the owner offers (its TARGETS): UTF-8 text before
// Latin-1; empty when none of them is text we read.
std::string_view ChooseTarget(std::span<const std::string_view> offered);

// Characters beyond Latin-1 become '?', as the STRING target cannot hold them.
std::string Utf8ToLatin1(std::string_view utf8);
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace tk::x11

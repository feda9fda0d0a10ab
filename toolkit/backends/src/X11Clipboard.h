#pragma once
// The X11 backend's clipboard rules, free of any connection: which answer a request for our
// selection gets, and the conversions between UTF-8 and the Latin-1 of the STRING target.

#include <string>
#include <string_view>

namespace tk::x11 {

// What a request for the selection we own is answered with, by the target it asks for.
enum class TClipboardReply {
  Targets,  // the list of targets we offer (TARGETS)
  Utf8,     // the text as UTF-8 (UTF8_STRING, text/plain;charset=utf-8)
  Latin1,   // the text as ISO Latin-1 (STRING, TEXT)
  Refuse,   // anything else: the requester gets no property
};

TClipboardReply ReplyFor(std::string_view targetName);

// Characters beyond Latin-1 become '?', as the STRING target cannot hold them.
std::string Utf8ToLatin1(std::string_view utf8);
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace tk::x11

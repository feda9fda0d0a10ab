#include "X11Clipboard.h"

#include "tk/core/Utf8.h"

namespace tk::x11 {

TClipboardReply ReplyFor(std::string_view targetName) {
  if (targetName == "TARGETS") return TClipboardReply::Targets;
  if (targetName == "UTF8_STRING" || targetName == "text/plain;charset=utf-8")
    return TClipboardReply::Utf8;
  if (targetName == "STRING" || targetName == "TEXT") return TClipboardReply::Latin1;
  return TClipboardReply::Refuse;
}

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = utf8::Next(utf8, i);
    out += cp <= 0xFF ? static_cast<char>(cp) : '?';
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (const char c : latin1) out += utf8::Encode(static_cast<unsigned char>(c));
  return out;
}

}  // namespace tk::x11

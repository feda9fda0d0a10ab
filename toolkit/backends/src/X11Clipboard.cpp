/*
 * Decides how the X selection is answered and read, without a connection. A requested target picks
 * the kind of reply, and a large text is cut into INCR parts no bigger than one property. Text
 * moves between UTF-8 and Latin-1.
 */
#include "X11Clipboard.h"

#include <utility>

#include "tk/core/Utf8.h"

namespace tk::x11 {

TClipboardReply ReplyFor(std::string_view targetName) {
  if (targetName == "TARGETS") return TClipboardReply::Targets;
  if (targetName == "UTF8_STRING" || targetName == "text/plain;charset=utf-8")
    return TClipboardReply::Utf8;
  if (targetName == "STRING" || targetName == "TEXT") return TClipboardReply::Latin1;
  if (targetName == "MULTIPLE") return TClipboardReply::Multiple;
  return TClipboardReply::Refuse;
}

std::size_t MaxPropertyBytes(long maxRequestUnits) {
  // ChangeProperty's header is 24 bytes; the rest of a request of the largest size is data.
  constexpr long kHeader = 24;
  // Servers allow at least 4096 units (16 KiB); anything smaller is a broken answer.
  const long units = maxRequestUnits < 4096 ? 4096 : maxRequestUnits;
  // Example: 65535 units give 65535*4-24 = 262116 bytes; an answer of 100 is raised to 4096 units,
  // giving 16360.
  return static_cast<std::size_t>(units * 4 - kHeader);
}

TIncrSender::TIncrSender(std::string data, std::size_t partBytes)
    : FData(std::move(data)), FPartBytes(partBytes > 0 ? partBytes : 1) {}

std::string_view TIncrSender::Next() {
  if (FDone) return {};
  // With 10 bytes and parts of 4, calls return 4, 4 and 2 bytes, then the empty part that sets
  // FDone; empty data ends on the first call.
  const std::string_view rest = std::string_view(FData).substr(FOffset);
  if (rest.empty()) {
    FDone = true;
    return {};
  }
  const std::string_view part = rest.substr(0, FPartBytes);
  FOffset += part.size();
  return part;
}

std::string_view ChooseTarget(std::span<const std::string_view> offered) {
  // The preference list is the outer loop, so the owner's order of targets does not matter; the
  // view returned is the string literal, not the caller's.
  for (const std::string_view wanted : {"UTF8_STRING", "text/plain;charset=utf-8", "STRING"})
    for (const std::string_view target : offered)
      if (target == wanted) return wanted;
  return {};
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
  // The unsigned cast turns bytes 0x80-0xFF into code points 128-255 rather than negative values.
  for (const char c : latin1) out += utf8::Encode(static_cast<unsigned char>(c));
  return out;
}

}  // namespace tk::x11

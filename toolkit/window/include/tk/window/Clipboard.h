#pragma once
/// \file
/// The clipboard of the current window system's backend.

#include <string>

namespace tk {

/// Empty, and setting does nothing, when no application exists.
std::string ClipboardText();
/// Puts text on the clipboard.
void SetClipboardText(const std::string& text);

}  // namespace tk

#pragma once
/// \file
/// Assistive technology on the Linux desktop: the application's controls exported to AT-SPI2
/// (screen readers such as Orca, accessibility-based automation) through ATK and atk-bridge.
/// A program turns it on once, after Application->Initialize:
///
///   tk::EnableAccessibility();
///
/// It starts only when a session or accessibility bus is there to listen, and never when the
/// environment says TK_ACCESSIBILITY=0 (or "off"); otherwise it costs nothing.

namespace tk {

/// Starts the bridge for the application; returns whether it runs. Needs Initialize first (throws
/// EWindowError otherwise); a second call returns true and does nothing.
bool EnableAccessibility();

}  // namespace tk

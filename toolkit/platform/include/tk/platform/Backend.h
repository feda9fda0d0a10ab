#pragma once
/// \file
/// The narrow interface between the toolkit and a display. A backend creates, moves, shows and
/// destroys top-level surfaces, presents finished pixels, owns the clipboard, the pointer capture
/// and the clock, and feeds raw input (in screen coordinates) to the toolkit's input sink. Input
/// routing, focus and painting are the toolkit's.

#include <poll.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tk/core/Messages.h"
#include "tk/core/Types.h"

namespace tk {

class TBitmap;

/// A backend's handle of one top-level surface (a window on the display); 0 is none.
using TSurfaceId = std::uint32_t;

/// What a top-level surface is made with.
struct TSurfaceParams {
  std::string Title;        ///< the title the window manager shows
  TRect Bounds;             ///< the client area in screen coordinates
  bool Decorated = true;    ///< a frame and a title from the window manager
  bool TopMost = false;     ///< stays above normal windows
  bool NoActivate = false;  ///< never takes the keyboard focus or a taskbar entry
  bool Resizable = false;   ///< the user may resize it through the window manager
  /// The window manager chooses the position (no position hint); Bounds still gives the size.
  bool PlacedBySystem = false;
  /// The surface this one belongs to (a popup's form): kept above it by the window manager.
  TSurfaceId Owner = 0;
};

/// What the toolkit offers a backend to report input. All points are screen coordinates.
class TInputSink {
 public:
  virtual ~TInputSink() = default;
  /// The pointer moved.
  virtual void PointerMove(TPoint screen, TShiftState shift) = 0;
  /// A pointer button went down or up.
  virtual void PointerButton(TPoint screen, TMouseButton button, bool down, TShiftState shift) = 0;
  /// The wheel turned; `delta` is 120 a notch, positive away from the user.
  virtual void PointerWheel(TPoint screen, int delta, TShiftState shift) = 0;
  /// The horizontal wheel (or a tilted one) turned; `delta` is 120 a notch, positive to the right.
  virtual void PointerHWheel(TPoint screen, int delta, TShiftState shift) = 0;
  /// A key went down (again for each auto-repeat) or up, as a virtual key code (VK_...).
  virtual void Key(std::uint16_t virtualKey, bool down, TShiftState shift) = 0;
  /// Characters typed, as the keyboard layout and input method produced them.
  virtual void Text(std::string_view utf8) = 0;
  /// The user asked to close the surface (the window manager's close button).
  virtual void CloseRequested(TSurfaceId surface) = 0;
  /// The surface lost its pixels (exposed) and must be presented again.
  virtual void Exposed(TSurfaceId surface) = 0;
  /// The window manager moved the surface; the point is its client area's new screen position.
  virtual void Moved(TSurfaceId surface, TPoint screen) = 0;
  /// The window manager or the user resized the surface; the size is its client area's.
  virtual void Resized(TSurfaceId surface, TSize client) = 0;
  /// The keyboard focus of the display moved to `surface`, or (0) away from all of ours.
  virtual void ActiveChanged(TSurfaceId surface) = 0;
};

/// Another event source that shares the backend's waits (an accessibility bridge's GLib main
/// context). Every PumpEvents calls Prepare, waits on the backend's own descriptors and these
/// together (no longer than the timeout Prepare may shorten), then calls Dispatch with what the
/// poll reported, whether or not it waited.
class TLoopSource {
 public:
  virtual ~TLoopSource() = default;
  /// Appends the descriptors to watch; may lower `timeoutMs` (negative: no limit).
  virtual void Prepare(std::vector<pollfd>& fds, int& timeoutMs) = 0;
  /// `fds` are the ones Prepare appended, with their revents.
  virtual void Dispatch(std::span<const pollfd> fds) = 0;
};

/// What the toolkit needs of a display: top-level surfaces that show the pixels it presents, input,
/// the clipboard, the pointer and a clock. THeadlessBackend has no display; the SDL backend puts
/// the surfaces on a real one. The application owns the backend it was initialized with.
class TBackend {
 public:
  virtual ~TBackend() = default;
  /// The backend's name, as TK_BACKEND names it ("sdl", "headless").
  virtual std::string Name() const = 0;
  /// The size of the screen in pixels at 96 dpi.
  virtual TSize ScreenSize() const = 0;

  /// Creates a hidden surface.
  virtual TSurfaceId CreateSurface(const TSurfaceParams& params) = 0;
  /// Destroys a surface; its id is not used again.
  virtual void DestroySurface(TSurfaceId surface) = 0;
  /// Moves and sizes the surface's client area, in screen coordinates.
  virtual void SetSurfaceBounds(TSurfaceId surface, const TRect& screenBounds) = 0;
  /// Changes the title.
  virtual void SetSurfaceTitle(TSurfaceId surface, const std::string& title) = 0;
  /// Shows or hides the surface.
  virtual void ShowSurface(TSurfaceId surface, bool visible) = 0;
  /// Gives the surface the display's keyboard focus and raises it (a click into a window does
  /// that without a window manager).
  virtual void ActivateSurface(TSurfaceId surface) { (void)surface; }
  /// Raises the surface above the others without giving it the keyboard focus (a floating
  /// window kept above the one the user works in).
  virtual void RaiseSurface(TSurfaceId surface) { (void)surface; }
  /// Copies the rectangle `dirty` (client coordinates) of the back buffer to the surface.
  virtual void Present(TSurfaceId surface, const TBitmap& backBuffer, const TRect& dirty) = 0;
  /// The icon of every surface; `alpha` holds one opacity byte per pixel, empty for opaque.
  virtual void SetIcon(const TBitmap& icon, std::span<const std::uint8_t> alpha) {
    (void)icon;
    (void)alpha;
  }

  /// The clipboard's text (UTF-8), empty when it holds none.
  virtual std::string ClipboardText() = 0;
  /// Puts text on the clipboard.
  virtual void SetClipboardText(const std::string& text) = 0;

  /// Where the pointer is, in screen coordinates.
  virtual TPoint PointerPosition() = 0;
  /// Keeps pointer events coming while a control holds the toolkit's capture, also outside our
  /// windows.
  virtual void SetPointerCapture(bool capture) = 0;
  /// The pointer's shape (a stock TCursor shape; crDefault is the arrow, crNone hides it).
  virtual void SetCursor(TCursor cursor) { (void)cursor; }

  /// Milliseconds of a monotonic clock.
  virtual std::uint64_t TickCount() = 0;
  /// Delivers pending input to the sink. Waits up to `timeoutMs` for input when none is pending
  /// (0: do not wait; negative: wait until input or Wake). Returns whether anything was delivered.
  virtual bool PumpEvents(TInputSink& sink, int timeoutMs) = 0;
  /// Ends a wait of PumpEvents from within the toolkit (a message was posted).
  virtual void Wake() {}

  /// The source that shares the waits of PumpEvents (nullptr: none); it must outlive its setting.
  void SetLoopSource(TLoopSource* source) { FLoopSource = source; }
  /// The source set by SetLoopSource, or nullptr.
  TLoopSource* LoopSource() const { return FLoopSource; }

 protected:
  /// Polls `own` (the backend's descriptors, may be empty) and the loop source's together for up
  /// to `timeoutMs`, then hands the source its results; returns poll's revents of `own` in place.
  /// Without a source it only polls `own`.
  void PollWithSource(std::vector<pollfd>& own, int timeoutMs) {
    const size_t ownCount = own.size();
    if (FLoopSource) FLoopSource->Prepare(own, timeoutMs);
    if (!own.empty() || timeoutMs > 0) poll(own.data(), own.size(), timeoutMs);
    if (FLoopSource) FLoopSource->Dispatch(std::span<const pollfd>(own).subspan(ownCount));
    own.resize(ownCount);
  }

 private:
  TLoopSource* FLoopSource = nullptr;
};

}  // namespace tk

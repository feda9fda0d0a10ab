#pragma once
/// \file
/// A backend with no display: a virtual screen, an in-memory clipboard and a manual clock, so that
/// tests are deterministic. Input is injected into a queue and delivered by PumpEvents, in order,
/// as a real display's events are. It keeps the presented pixels of every surface and can answer
/// what a person would see at a screen point.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Color.h"
#include "tk/platform/Backend.h"

namespace tk {

/// A backend without a display: surfaces are bitmaps in memory, input is queued by the program (the
/// tests), and the clock only moves when told to. The pixels are the ones a display would show.
class THeadlessBackend : public TBackend {
 public:
  /// A screen of the given size, the clock at 0, nothing queued.
  explicit THeadlessBackend(TSize screen = {1280, 1024});

  std::string Name() const override { return "headless"; }
  TSize ScreenSize() const override { return FScreen; }
  TSurfaceId CreateSurface(const TSurfaceParams& params) override;
  void DestroySurface(TSurfaceId surface) override;
  void SetSurfaceBounds(TSurfaceId surface, const TRect& screenBounds) override;
  void SetSurfaceTitle(TSurfaceId surface, const std::string& title) override;
  void ShowSurface(TSurfaceId surface, bool visible) override;
  void ActivateSurface(TSurfaceId surface) override { FFocusSurface = surface; }
  void Present(TSurfaceId surface, const TBitmap& backBuffer, const TRect& dirty) override;
  std::string ClipboardText() override { return FClipboard; }
  void SetClipboardText(const std::string& text) override { FClipboard = text; }
  TPoint PointerPosition() override { return FPointer; }
  void SetPointerCapture(bool capture) override { FCaptured = capture; }
  void SetCursor(TCursor cursor) override { FCursor = cursor; }
  std::uint64_t TickCount() override { return FClock; }
  bool PumpEvents(TInputSink& sink, int timeoutMs) override;

  ///@{
  /// Injected input, delivered by the next PumpEvents. The pointer position follows the pointer
  /// events as they are delivered.
  void QueuePointerMove(TPoint screen, TShiftState shift = {});
  void QueuePointerButton(TPoint screen, TMouseButton button, bool down, TShiftState shift = {});
  void QueuePointerWheel(TPoint screen, int delta, TShiftState shift = {});
  void QueuePointerHWheel(TPoint screen, int delta, TShiftState shift = {});
  void QueueKey(std::uint16_t virtualKey, bool down, TShiftState shift = {});
  void QueueText(std::string_view utf8);
  void QueueCloseRequest(TSurfaceId surface);
  ///@}
  /// The display's keyboard focus moves to `surface`, or (0) to another program.
  void QueueFocusChange(TSurfaceId surface);
  /// The window manager resizes the surface's client area; its pixels are lost (black) until the
  /// toolkit presents them again.
  void QueueResize(TSurfaceId surface, TSize client);
  /// Whether injected input waits for the next PumpEvents.
  bool HasQueuedInput() const { return !FInput.empty(); }

  ///@{
  /// Test controls: the clock, the pointer's position, whether the toolkit holds the capture.
  void AdvanceClock(std::uint64_t ms) { FClock += ms; }
  void SetPointerPosition(TPoint p) { FPointer = p; }
  bool PointerCaptured() const { return FCaptured; }
  ///@}
  /// The surface the toolkit last gave the display's keyboard focus (ActivateSurface), 0 when
  /// none; the focus changes queued above set it as well.
  TSurfaceId FocusSurface() const { return FFocusSurface; }
  /// The pointer shape the toolkit asked for last.
  TCursor Cursor() const { return FCursor; }
  /// The presented pixel of the topmost visible surface at a screen point; `clBlack` off every
  /// surface (the empty desktop).
  TColor ScreenPixel(TPoint screen) const;
  /// What the screen shows in a rectangle, composed from the visible surfaces.
  TBitmap ScreenShot(const TRect& screenRect) const;
  /// A surface as the headless backend keeps it: its parameters, whether it is shown, the pixels
  /// last presented and how many times it was presented.
  struct Surface {
    TSurfaceParams Params;  ///< as created, with later bounds and title
    bool Visible = false;   ///< shown by ShowSurface
    TBitmap Pixels;         ///< the client area as last presented
    int PresentCount = 0;   ///< how many Present calls it had
  };
  /// The surface with that id, or nullptr.
  const Surface* FindSurface(TSurfaceId id) const;
  /// Surfaces from the bottom of the stacking order to the top.
  std::vector<TSurfaceId> StackingOrder() const;

 private:
  TColor PixelIn(const std::vector<TSurfaceId>& order, TPoint screen) const;

  struct Input {
    enum class Kind {
      PointerMove,
      PointerButton,
      PointerWheel,
      PointerHWheel,
      Key,
      Text,
      Close,
      Focus,
      Resize
    };
    Kind What = Kind::PointerMove;
    TPoint Point;
    TShiftState Shift;
    TMouseButton Button = mbLeft;
    bool Down = false;
    int Value = 0;  ///< wheel delta, virtual key or surface
    std::string Text;
  };
  std::deque<Input> FInput;
  TCursor FCursor = crDefault;

  TSize FScreen;
  std::map<TSurfaceId, Surface> FSurfaces;
  std::vector<TSurfaceId> FOrder;
  TSurfaceId FNextId = 1;
  std::string FClipboard;
  TPoint FPointer;
  bool FCaptured = false;
  TSurfaceId FFocusSurface = 0;
  std::uint64_t FClock = 0;
};

}  // namespace tk

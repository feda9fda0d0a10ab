#pragma once
// Painting: invalid areas collect per top-level window; a paint pass draws the window tree into
// the window's back buffer at once (parents before children, WS_CLIPCHILDREN honoured, windowless
// children after their parent). What changed reaches the screen once per turn of the message
// loop (PresentAll). The painter also keeps each top-level window's backend surface in step.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "PerLevel.h"
#include "TopLevelState.h"
#include "tk/core/ComponentTracker.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/PixelBuffer.h"

namespace tk {

class TControl;
class TWinControl;
class TWindowSystem;

class TPainter {
 public:
  explicit TPainter(TWindowSystem& system) : FSystem(system) {}

  // Rectangles are in the control's own outer coordinates.
  // Marks an area for repainting, whatever windows it shows (an area a child left, say).
  void Invalidate(const TControl& control, const TRect& rect);
  // Marks a control's own pixels for repainting: a window that clips its children leaves their
  // areas to them, as their pixels are still right.
  // With `clientOnly`, a window's frame is left out as well (its pixels are still right).
  void InvalidateOwn(const TControl& control, bool clientOnly = false);
  // Drops the own areas InvalidateOwn keeps: a control's bounds, visibility, parent, child list,
  // window or insets changed (any of them may change any control's own area).
  void LayoutChanged() { ++FLayout; }
  // Paints the invalid area of a top-level window into its back buffer now; what it painted
  // reaches the screen at the next PresentAll.
  void UpdateWindow(TWinControl& topLevel);
  // Paints the invalid area inside a control's window (its own window, or its parent's for a
  // windowless control) now; invalid areas elsewhere wait for the message loop.
  void UpdateControl(TControl& control);
  // Paints every window's invalid area, then presents.
  void UpdateAll();
  // Presents what was painted since the last present, once per window.
  void PresentAll();
  bool HasPendingPaints() const;
  // Keeps the backend surface of a top-level window in step with the control.
  void SyncSurface(TWinControl& topLevel);
  void DestroySurface(HWND window);
  const TBitmap* BackBuffer(HWND topLevel) const;

  // What the backend reports about surfaces.
  void CloseRequested(TSurfaceId surface);
  void Exposed(TSurfaceId surface);
  void Moved(TSurfaceId surface, TPoint screen);
  void Resized(TSurfaceId surface, TSize client);
  // The backend surface of a top-level window (0 without one), and the window of a surface.
  TSurfaceId SurfaceOf(HWND topLevel) const;
  TWinControl* SurfaceOwner(TSurfaceId surface) const;

  // Sends a paint-family message (WM_PAINT, WM_ERASEBKGND, WM_NCPAINT) with a canvas on the given
  // area of a back buffer: `origin` is the control's (client or outer) origin in the buffer.
  void SendPaint(TControl& control, std::uint32_t msg, TPixelBuffer buffer, TPoint origin,
                 const TRegion& clip);

 private:
  // The state of a top-level window, made on first use. The last one asked for is remembered:
  // an invalidation and the update after it ask for the same window many times in a row.
  TTopLevelState& StateOf(HWND window) {
    if (window != FLastWindow || FLastState == nullptr) {
      FLastState = &FStates[window];
      FLastWindow = window;
    }
    return *FLastState;
  }
  void PaintTree(TWinControl& control, TTopLevelState& top, TPoint origin, const TRegion& clip);
  // Where an update of one window paints: its visible outer rectangle in its top-level window's
  // client coordinates, where its outer (0, 0) lies in the back buffer, and whether the paint
  // walk may start at the window itself rather than at the top-level window.
  struct TUpdateStart {
    TRect Area;
    TPoint Origin;
    bool Direct = false;
  };
  TUpdateStart UpdateStartOf(const TWinControl& window);
  // Paints the invalid part of `area` (all of it without one) of a top-level window; the walk
  // starts at `start` (whose outer origin in the buffer is `startOrigin`) when given.
  void UpdateArea(TWinControl& topLevel, const TRect* area, TWinControl* start = nullptr,
                  TPoint startOrigin = {});
  // Empties the areas kept per control when the layout changed since they were computed.
  void DropStaleAreas();
  void PresentWindow(TTopLevelState& top);
  // The own area of a control in its top-level window's client coordinates (InvalidateOwn).
  static TRegion OwnArea(const TControl& control, bool clientOnly);

  TWindowSystem& FSystem;
  std::unordered_map<HWND, TTopLevelState> FStates;
  // StateOf's last answer (elements of an unordered_map stay where they are until erased).
  HWND FLastWindow = 0;
  TTopLevelState* FLastState = nullptr;
  // The child lists that paint walks copy and the canvases of paint messages, one per nesting
  // level (a paint handler may start a nested paint of another window): kept between paints, so
  // a repaint allocates none. A deque: trackers link to their component and stay where they are
  // built.
  using ChildList = std::deque<TComponentTracker>;
  TPerLevel<ChildList> FPaintChildLists;
  TPerLevel<TCanvas> FPaintCanvases;
  // The top-level windows an UpdateAll walks, by handle.
  TPerLevel<std::vector<HWND>> FUpdateOrders;
  // The own areas of controls invalidated since the layout last changed: a whole-control
  // invalidation cuts every windowed child and every window over it out, level by level, and a
  // repaint invalidates the same controls again and again while nothing moves.
  std::unordered_map<const TControl*, TRegion> FOwnAreas;
  std::unordered_map<const TControl*, TRegion> FOwnClientAreas;
  // Where updates of windows start, kept on the same terms: an update of one part of a control
  // (its gauge after a write) would otherwise walk down from the top-level window each time.
  std::unordered_map<const TControl*, TUpdateStart> FUpdateStarts;
  std::uint64_t FLayout = 0;
  std::uint64_t FOwnAreasLayout = 0;
};

// Tells the painter of the window system that `control` belongs to, if any, that the layout
// changed (bounds, visibility, children, windows): the own areas it keeps are stale.
void NoteLayoutChanged(const TControl& control);

}  // namespace tk

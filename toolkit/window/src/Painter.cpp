// The screen never showed the in-between states of one turn of the message loop, so repaints
// of one turn are presented together.

#include <algorithm>
#include <iterator>
#include <span>
#include <type_traits>

#include "Painter.h"
#include "tk/core/ComponentTracker.h"
#include "tk/window/PaintStruct.h"
#include "tk/window/WinControl.h"

#include "WindowSystem.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

TRect Deflate(const TRect& r, const TRect& insets) {
  return {r.Left + insets.Left, r.Top + insets.Top, r.Right - insets.Right,
          r.Bottom - insets.Bottom};
}

TRegion Intersection(const TRegion& region, const TRect& rect) {
  TRegion r = region;
  r.IntersectWith(rect);
  return r;
}

// The part of `region` inside `rect`: `region` itself when it lies inside already (the walk
// hands most windows a clip cut to their bounds), else the intersection, kept in `storage`.
const TRegion& ClippedTo(const TRegion& region, const TRect& rect, TRegion& storage) {
  // Parts are never empty: each lies inside `rect` when its edges do.
  const auto inside = [&rect](const TRect& part) {
    return part.Left >= rect.Left && part.Top >= rect.Top && part.Right <= rect.Right &&
           part.Bottom <= rect.Bottom;
  };
  const std::span<const TRect> parts = region.Rects();
  if (std::all_of(parts.begin(), parts.end(), inside)) return region;
  storage = region;
  storage.IntersectWith(rect);
  return storage;
}

// Whether a window that clips its children has a visible windowed child (one to cut out).
bool ClipsAChild(const TWinControl& window) {
  if (!(window.WindowStyle() & WS_CLIPCHILDREN)) return false;
  for (int i = 0; i < window.ControlCount(); ++i) {
    const TControl* child = window.Controls(i);
    if (child->AsWinControl() && child->Visible()) return true;
  }
  return false;
}

// The client rectangle of a windowed control in its own client coordinates.
TRect ClientArea(const TWinControl& control, const TRect& insets) {
  return {0, 0, control.Width() - insets.Left - insets.Right,
          control.Height() - insets.Top - insets.Bottom};
}

// Where a windowed control's children show, in its client coordinates: the client area and the
// menu band above it.
TRect ChildArea(const TWinControl& control, const TRect& insets) {
  TRect area = ClientArea(control, insets);
  area.Top = -control.MenuBandHeight();
  return area;
}

// A top-level window's back buffer in its outer coordinates: all but the system's frame and
// caption, so the menu band is drawn into it.
TRect SurfaceArea(const TWinControl& window) {
  return Deflate({0, 0, window.Width(), window.Height()}, window.SurfaceInsets());
}

// Takes an area from a control's outer coordinates up to its top-level window's client
// coordinates, keeping only what the parents let show. With `windowsOver`, windows that lie over
// the control in its parents (later siblings of a window, every windowed sibling of a windowless
// control) are cut out as well.
template <class Area>
void ToTopLevel(const TControl& control, Area& area, bool windowsOver) {
  const TControl* c = &control;
  for (const TWinControl* p = c->Parent(); p != nullptr; c = p, p = p->Parent()) {
    area.Offset(c->Left(), c->Top());
    const TRect insets = p->NonClientInsets();
    area.IntersectWith(ChildArea(*p, insets));
    if constexpr (std::is_same_v<Area, TRegion>) {
      if (windowsOver) {
        bool above = !c->AsWinControl();
        for (int i = 0; i < p->ControlCount() && !area.IsEmpty(); ++i) {
          const TControl* sibling = p->Controls(i);
          if (sibling == c) {
            above = true;
          } else if (above && sibling->AsWinControl() && sibling->Visible()) {
            area.Subtract(sibling->BoundsRect());
          }
        }
      }
    }
    // The back buffer of the top-level window starts at its menu band.
    if (p->Parent() != nullptr)
      area.Offset(insets.Left, insets.Top);
    else
      area.Offset(0, p->MenuBandHeight());
  }
  if (c == &control) {
    // The control is a top-level window: its surface area is the back buffer.
    if (const TWinControl* window = control.AsWinControl()) {
      const TRect surface = SurfaceArea(*window);
      area.IntersectWith(surface);
      area.Offset(-surface.Left, -surface.Top);
    }
  }
}

// Cuts the visible windowed children of a window that clips them out of `area`; `client` is
// where the window's client (0, 0) lies in the area's coordinates.
void ClipChildWindows(const TWinControl& window, TPoint client, TRegion& area) {
  if (!(window.WindowStyle() & WS_CLIPCHILDREN)) return;
  for (int i = 0; i < window.ControlCount() && !area.IsEmpty(); ++i) {
    const TControl* child = window.Controls(i);
    if (child->AsWinControl() && child->Visible())
      area.Subtract(child->BoundsRect().Offset(client.X, client.Y));
  }
}

// A rectangle that can stand in for a region in ToTopLevel.
struct TRectArea {
  TRect Rect;
  void Offset(int dx, int dy) { Rect = Rect.Offset(dx, dy); }
  void IntersectWith(const TRect& r) { Rect = Intersect(Rect, r); }
  bool IsEmpty() const { return Rect.IsEmpty(); }
};

// The part of a control's outer rectangle that its parents let show, in its top-level window's
// client coordinates.
TRect VisibleOuterRect(const TControl& control) {
  TRectArea area{{0, 0, control.Width(), control.Height()}};
  ToTopLevel(control, area, false);
  return area.Rect;
}

// Sends one paint-family message with `canvas`, set up as a new canvas on the area when a handler
// first asks for it (PaintCanvasOf).
void PaintWithCanvas(TControl& control, std::uint32_t msg, TPixelBuffer buffer, TPoint origin,
                     const TRegion& clip, TCanvas& canvas) {
  TPaintStruct ps{buffer, origin, clip, &canvas, &control};
  control.Perform(msg, MakePaintWParam(ps), 0);
}

}  // namespace

void TPainter::SendPaint(TControl& control, std::uint32_t msg, TPixelBuffer buffer, TPoint origin,
                         const TRegion& clip) {
  // A handler may paint another window from inside its paint: each level has its own canvas.
  const TPerLevel<TCanvas>::TLease lease(FPaintCanvases,
                                         [](TCanvas& canvas) { canvas.ClearTarget(); });
  PaintWithCanvas(control, msg, buffer, origin, clip, *lease);
}

void TPainter::Invalidate(const TControl& control, const TRect& rect) {
  TWinControl* top = control.TopLevelParent();
  if (!top || !top->HandleAllocated() || !control.Showing()) return;
  TRectArea area{Intersect(rect, {0, 0, control.Width(), control.Height()})};
  ToTopLevel(control, area, false);
  StateOf(top->Handle()).Dirty.Add(area.Rect);
}

namespace {

// Whether the control and every window it lies in have their windows: their insets then come
// from styles fixed at creation, not from properties that change without a layout change.
bool WindowsCreated(const TControl& control) {
  if (const TWinControl* window = control.AsWinControl(); window && !window->HandleAllocated())
    return false;
  for (const TWinControl* p = control.Parent(); p != nullptr; p = p->Parent())
    if (!p->HandleAllocated()) return false;
  return true;
}

}  // namespace

void TPainter::InvalidateOwn(const TControl& control, bool clientOnly) {
  TWinControl* top = control.TopLevelParent();
  if (!top || !top->HandleAllocated() || !control.Showing()) return;
  TRegion& dirty = StateOf(top->Handle()).Dirty;
  DropStaleAreas();
  auto& areas = clientOnly ? FOwnClientAreas : FOwnAreas;
  if (const auto kept = areas.find(&control); kept != areas.end()) {
    dirty.Add(kept->second);
    return;
  }
  TRegion area = OwnArea(control, clientOnly);
  dirty.Add(area);
  if (WindowsCreated(control)) areas.emplace(&control, std::move(area));
}

void TPainter::DropStaleAreas() {
  if (FOwnAreasLayout == FLayout) return;
  FOwnAreas.clear();
  FOwnClientAreas.clear();
  FUpdateStarts.clear();
  FOwnAreasLayout = FLayout;
}

TRegion TPainter::OwnArea(const TControl& control, bool clientOnly) {
  TRegion area({0, 0, control.Width(), control.Height()});
  // A window that clips its children leaves their areas to them, and windows over this one
  // keep theirs: those pixels are still right.
  if (const TWinControl* window = control.AsWinControl()) {
    const TRect insets = window->NonClientInsets();
    if (clientOnly) area.IntersectWith(Deflate({0, 0, control.Width(), control.Height()}, insets));
    ClipChildWindows(*window, {insets.Left, insets.Top}, area);
  }
  ToTopLevel(control, area, true);
  return area;
}

void NoteLayoutChanged(const TControl& control) {
  if (TWindowSystem* ws = WindowSystemOf(control)) ws->Painter().LayoutChanged();
}

bool TPainter::HasPendingPaints() const {
  return std::any_of(FStates.begin(), FStates.end(), [this](const auto& entry) {
    const TWinControl* c = FSystem.Windows().Find(entry.first);
    return c && c->Showing() && !entry.second.Dirty.IsEmpty();
  });
}

void TPainter::UpdateAll() {
  // By handle: an earlier window's paint handlers may free a later window. The list is kept per
  // nesting level (a paint handler may run the loop), so that a turn allocates none.
  const TPerLevel<std::vector<HWND>>::TLease lease(FUpdateOrders,
                                                   [](std::vector<HWND>& list) { list.clear(); });
  std::vector<HWND>& handles = *lease;
  FSystem.Windows().TopLevelHandles(handles);
  for (const HWND handle : handles) {
    TWinControl* top = FSystem.Windows().Find(handle);
    if (!top || !top->Showing()) continue;
    try {
      UpdateWindow(*top);
    } catch (...) {
      FSystem.HandlerFailed(FSystem.Windows().Find(handle));
    }
  }
  PresentAll();
}

void TPainter::PresentAll() {
  for (auto& [handle, tl] : FStates) PresentWindow(tl);
}

void TPainter::PresentWindow(TTopLevelState& top) {
  if (top.Unpresented.IsEmpty()) return;
  const TRect area = top.Unpresented;
  top.Unpresented = {};
  if (top.Surface != 0)
    if (TBackend* backend = &FSystem.Backend()) backend->Present(top.Surface, top.Buffer, area);
}

void TPainter::UpdateWindow(TWinControl& topLevel) {
  UpdateArea(topLevel, nullptr);
}

void TPainter::UpdateControl(TControl& control) {
  TWinControl* top = control.TopLevelParent();
  if (!top) return;
  TControl* window = &control;
  while (window->Parent() != nullptr && !window->AsWinControl()) window = window->Parent();
  if (window == top) {
    UpdateArea(*top, nullptr);
    return;
  }
  TWinControl& start = *window->AsWinControl();
  const TUpdateStart where = UpdateStartOf(start);
  UpdateArea(*top, &where.Area, where.Direct ? &start : nullptr, where.Origin);
}

TPainter::TUpdateStart TPainter::UpdateStartOf(const TWinControl& window) {
  DropStaleAreas();
  if (const auto kept = FUpdateStarts.find(&window); kept != FUpdateStarts.end())
    return kept->second;
  TUpdateStart start;
  start.Area = VisibleOuterRect(window);
  // The walk from the top-level window paints nothing but this window's tree inside its area
  // when every window it lies in clips its children, no window lies over it and it keeps out of
  // the menu band (painted with the top-level window's frame): the walk may then start here.
  const TControl* c = &window;
  bool clipped = true;
  for (const TWinControl* p = c->Parent(); p != nullptr; c = p, p = p->Parent()) {
    const TRect insets = p->NonClientInsets();
    start.Origin.X += c->Left() + insets.Left;
    start.Origin.Y += c->Top() + insets.Top;
    clipped = clipped && (p->WindowStyle() & WS_CLIPCHILDREN) != 0;
  }
  const TWinControl& top = *c->AsWinControl();
  const TRect surface = top.SurfaceInsets();
  start.Origin.X -= surface.Left;
  start.Origin.Y -= surface.Top;
  if (clipped && window.Showing() && start.Area.Top >= top.MenuBandHeight()) {
    TRegion seen({0, 0, window.Width(), window.Height()});
    ToTopLevel(window, seen, true);
    start.Direct = seen.Rects().size() == 1 && seen.Rects()[0] == start.Area;
  }
  // Styles and insets are final once the windows exist (as for the own areas).
  if (WindowsCreated(window)) FUpdateStarts.emplace(&window, start);
  return start;
}

void TPainter::UpdateArea(TWinControl& topLevel, const TRect* area, TWinControl* start,
                          TPoint startOrigin) {
  if (!topLevel.HandleAllocated() || !topLevel.Showing()) return;
  const HWND handle = topLevel.Handle();
  TTopLevelState& tl = StateOf(handle);
  // A paint that asks for another paint (a control repainting itself from its own paint) is
  // served by the loop below, not by nesting.
  if (tl.Painting) return;
  SyncSurface(topLevel);
  // A pass's handlers may free the start window or change the layout: later passes then walk
  // from the top-level window.
  TComponentTracker startAlive(start);
  const std::uint64_t layout = FLayout;
  TRect painted;
  for (int pass = 0; pass < 8; ++pass) {
    TRegion dirty = tl.Dirty;
    if (area) dirty.IntersectWith(*area);
    if (dirty.IsEmpty()) break;
    if (area)
      tl.Dirty.Subtract(*area);
    else
      tl.Dirty.Clear();
    tl.Painting = true;
    const TRect insets = topLevel.SurfaceInsets();
    try {
      if (start && !startAlive.Deleted() && FLayout == layout)
        PaintTree(*start, tl, startOrigin, dirty);
      else
        PaintTree(topLevel, tl, {-insets.Left, -insets.Top}, dirty);
    } catch (...) {
      // A failed paint must not leave the window marked as painting for ever.
      if (IsWindow(handle)) tl.Painting = false;
      throw;
    }
    // Handlers may have destroyed the window while painting.
    if (!IsWindow(handle)) return;
    tl.Painting = false;
    painted = Union(painted, dirty.Bounds());
  }
  tl.Painting = false;
  tl.Unpresented = Union(tl.Unpresented, painted);
}

void TPainter::PaintTree(TWinControl& control, TTopLevelState& top, TPoint origin,
                         const TRegion& clip) {
  if (!control.Visible()) return;
  const TRect outer = Bounds(origin.X, origin.Y, control.Width(), control.Height());
  // Regions are copied only where a step changes them: the clip a window gets from its parent
  // usually lies inside it already, and most windows have no frame, menu band or child window.
  TRegion regionStorage;
  const TRegion& region = ClippedTo(clip, outer, regionStorage);
  if (region.IsEmpty()) return;
  const TPixelBuffer buffer = top.Buffer.Buffer();

  const TRect insets = control.NonClientInsets();
  const TRect client = Deflate(outer, insets);
  if (insets != TRect{}) {
    TRegion frame = region;
    frame.Subtract(client);
    if (!frame.IsEmpty()) SendPaint(control, WM_NCPAINT, buffer, origin, frame);
  }

  TRegion clientStorage;
  const TRegion& clientRegion = ClippedTo(region, client, clientStorage);
  // Children may also lie in the menu band above the client area.
  const int menuBand = control.MenuBandHeight();
  TRegion childStorage;
  const TRegion& childRegion =
      menuBand == 0
          ? clientRegion
          : ClippedTo(region, {client.Left, client.Top - menuBand, client.Right, client.Bottom},
                      childStorage);
  if (childRegion.IsEmpty()) return;
  const TPoint clientOrigin{client.Left, client.Top};
  TRegion ownStorage;
  const TRegion* ownArea = &clientRegion;
  if (ClipsAChild(control)) {
    ownStorage = clientRegion;
    ClipChildWindows(control, clientOrigin, ownStorage);
    ownArea = &ownStorage;
  }
  const TRegion& own = *ownArea;
  // Paint handlers may free the control being painted (a paint that reads a value may run a
  // change handler); the walk stops at once when they do.
  TComponentTracker alive(&control);
  if (!own.IsEmpty()) {
    // A control that paints all of its area has nothing to erase first.
    if (!(control.ControlStyle() & csOpaque)) {
      SendPaint(control, WM_ERASEBKGND, buffer, clientOrigin, own);
      if (alive.Deleted()) return;
    }
    SendPaint(control, WM_PAINT, buffer, clientOrigin, own);
    if (alive.Deleted()) return;
    // Windowless children are the parent's business.
    control.PaintControls(buffer, clientOrigin, own);
    if (alive.Deleted()) return;
  }
  // Only windowed children are painted (and lie over each other) here.
  const auto isWindow = [&control](int i) {
    return control.Controls(i)->AsWinControl() != nullptr;
  };
  int firstWindow = 0;
  while (firstWindow < control.ControlCount() && !isWindow(firstWindow)) ++firstWindow;
  if (firstWindow == control.ControlCount()) return;
  // The list can change while children paint; walk a copy of trackers and re-check membership
  // (a freed child's tracker is empty before anything reads it).
  const TPerLevel<ChildList>::TLease lease(FPaintChildLists, [](ChildList& list) { list.clear(); });
  ChildList& children = *lease;
  children.clear();
  for (int i = firstWindow; i < control.ControlCount(); ++i)
    if (isWindow(i)) children.emplace_back(control.Controls(i));
  // Walked by iterator: indexing a deque costs a division per access.
  const auto controlOf = [](const TComponentTracker& tracker) {
    return static_cast<TControl*>(tracker.Component());
  };
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (alive.Deleted()) return;
    TControl* child = controlOf(*it);
    if (!child) continue;
    TWinControl* win = child->AsWinControl();
    if (!win || !win->Visible() || !control.ContainsControl(child)) continue;
    const TPoint childOrigin{clientOrigin.X + win->Left(), clientOrigin.Y + win->Top()};
    TRegion childClip = Intersection(
        childRegion, Bounds(childOrigin.X, childOrigin.Y, win->Width(), win->Height()));
    // Windows later in the list lie over this one: where they cover it, it is not seen.
    for (auto later = std::next(it); later != children.end() && !childClip.IsEmpty(); ++later) {
      const TControl* sibling = controlOf(*later);
      if (!sibling || !sibling->AsWinControl() || !sibling->Visible()) continue;
      childClip.Subtract(sibling->BoundsRect().Offset(clientOrigin.X, clientOrigin.Y));
    }
    PaintTree(*win, top, childOrigin, childClip);
  }
}

void TPainter::SyncSurface(TWinControl& topLevel) {
  if (!topLevel.HandleAllocated()) return;
  const HWND handle = topLevel.Handle();
  if (!FSystem.Windows().IsTopLevel(handle)) return;
  TTopLevelState& tl = StateOf(handle);
  const TRect surface = SurfaceArea(topLevel);
  const TRect client{0, 0, std::max(0, surface.Width()), std::max(0, surface.Height())};
  if (tl.Buffer.Width() != client.Width() || tl.Buffer.Height() != client.Height()) {
    tl.Buffer.SetSize(std::max(0, client.Width()), std::max(0, client.Height()));
    tl.Dirty = TRegion(client);
  }
  TBackend* backend = &FSystem.Backend();
  if (!backend) return;
  const TPoint o = topLevel.ClientOrigin();
  const TRect screenBounds =
      Bounds(o.X, o.Y - topLevel.MenuBandHeight(), client.Width(), client.Height());
  const bool visible = topLevel.Visible();
  if (tl.Surface == 0) {
    if (!visible) return;
    TSurfaceParams params;
    params.Title = topLevel.GetText();
    params.Bounds = screenBounds;
    const std::uint32_t style = topLevel.WindowStyle();
    const std::uint32_t exStyle = topLevel.WindowExStyle();
    params.Decorated = (style & WS_CAPTION) != 0;
    params.TopMost = (exStyle & WS_EX_TOPMOST) != 0;
    params.NoActivate = (exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0 && !params.Decorated;
    params.Resizable = (style & WS_THICKFRAME) != 0;
    params.PlacedBySystem = topLevel.PlacedBySystem();
    // A window that does not activate (a popup, a menu) belongs to the window that is active.
    const HWND active = FSystem.Input().ActiveWindow();
    if (!TInputRouter::MayActivate(topLevel) && active != 0 && active != handle)
      params.Owner = SurfaceOf(active);
    tl.Surface = backend->CreateSurface(params);
    tl.SurfaceBounds = screenBounds;
    tl.Title = params.Title;
    tl.Dirty = TRegion(client);
  }
  if (tl.SurfaceBounds != screenBounds) {
    backend->SetSurfaceBounds(tl.Surface, screenBounds);
    tl.SurfaceBounds = screenBounds;
  }
  if (tl.Title != topLevel.Text()) {
    tl.Title = topLevel.Text();
    backend->SetSurfaceTitle(tl.Surface, tl.Title);
  }
  if (tl.SurfaceVisible != visible) {
    if (visible) {
      // The first frame must be complete before the surface appears.
      tl.SurfaceVisible = true;
      tl.Dirty = TRegion(client);
      UpdateWindow(topLevel);
      if (!IsWindow(handle)) return;
      PresentWindow(StateOf(handle));
      backend->ShowSurface(tl.Surface, true);
    } else {
      tl.SurfaceVisible = false;
      backend->ShowSurface(tl.Surface, false);
    }
  }
}

void TPainter::DestroySurface(HWND window) {
  auto it = FStates.find(window);
  if (it == FStates.end()) return;
  if (it->second.Surface != 0)
    if (TBackend* backend = &FSystem.Backend()) backend->DestroySurface(it->second.Surface);
  FStates.erase(it);
  FLastState = nullptr;
}

const TBitmap* TPainter::BackBuffer(HWND topLevel) const {
  auto it = FStates.find(topLevel);
  return it == FStates.end() ? nullptr : &it->second.Buffer;
}

TWinControl* TPainter::SurfaceOwner(TSurfaceId surface) const {
  for (const auto& [handle, tl] : FStates)
    if (tl.Surface == surface) return FSystem.Windows().Find(handle);
  return nullptr;
}

void TPainter::CloseRequested(TSurfaceId surface) {
  TWinControl* owner = SurfaceOwner(surface);
  if (!owner) return;
  const HWND handle = owner->Handle();
  try {
    SendMessage(handle, WM_CLOSE, 0, 0);
  } catch (...) {
    FSystem.HandlerFailed(FSystem.Windows().Find(handle));
  }
}

void TPainter::Exposed(TSurfaceId surface) {
  if (TWinControl* owner = SurfaceOwner(surface)) {
    TTopLevelState& tl = StateOf(owner->Handle());
    if (tl.Surface != 0 && tl.SurfaceVisible) {
      tl.Unpresented = Bounds(0, 0, tl.Buffer.Width(), tl.Buffer.Height());
      PresentWindow(tl);
    }
  }
}

void TPainter::Moved(TSurfaceId surface, TPoint screen) {
  TWinControl* owner = SurfaceOwner(surface);
  if (!owner) return;
  TTopLevelState& tl = StateOf(owner->Handle());
  const TRect insets = owner->SurfaceInsets();
  tl.SurfaceBounds =
      Bounds(screen.X, screen.Y, tl.SurfaceBounds.Width(), tl.SurfaceBounds.Height());
  owner->SetBounds(screen.X - insets.Left, screen.Y - insets.Top, owner->Width(), owner->Height());
}

void TPainter::Resized(TSurfaceId surface, TSize client) {
  TWinControl* owner = SurfaceOwner(surface);
  if (!owner || client.cx <= 0 || client.cy <= 0) return;
  const HWND handle = owner->Handle();
  try {
    TTopLevelState& tl = StateOf(handle);
    // The surface has this size already: only the control follows (its layout runs, its
    // constraints may make it smaller or larger, which then goes back to the surface).
    tl.SurfaceBounds = Bounds(tl.SurfaceBounds.Left, tl.SurfaceBounds.Top, client.cx, client.cy);
    const TRect insets = owner->SurfaceInsets();
    owner->SetBounds(owner->Left(), owner->Top(), client.cx + insets.Left + insets.Right,
                     client.cy + insets.Top + insets.Bottom);
    if (!IsWindow(handle)) return;
    // The new area, and the old one that the backend's new surface no longer holds.
    UpdateWindow(*owner);
    if (!IsWindow(handle)) return;
    TTopLevelState& now = StateOf(handle);
    now.Unpresented = Bounds(0, 0, now.Buffer.Width(), now.Buffer.Height());
    PresentWindow(now);
  } catch (...) {
    FSystem.HandlerFailed(FSystem.Windows().Find(handle));
  }
}

TSurfaceId TPainter::SurfaceOf(HWND topLevel) const {
  auto it = FStates.find(topLevel);
  return it == FStates.end() ? 0 : it->second.Surface;
}

void SendPaint(TControl& control, std::uint32_t msg, TPixelBuffer buffer, TPoint origin,
               const TRegion& clip) {
  if (TWindowSystem* ws = WindowSystemOf(control)) {
    ws->Painter().SendPaint(control, msg, buffer, origin, clip);
    return;
  }
  TCanvas canvas;
  PaintWithCanvas(control, msg, buffer, origin, clip, canvas);
}

}  // namespace tk

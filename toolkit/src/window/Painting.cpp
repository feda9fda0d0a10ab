// Painting: invalid areas collect per top-level window; a paint pass draws the window tree into
// the window's back buffer at once (parents before children, WS_CLIPCHILDREN honoured, windowless
// children after their parent). What changed reaches the screen once per turn of the message
// loop (PresentAll): the screen never showed the in-between states of one turn anyway.

#include <algorithm>

#include "tk/PaintStruct.h"
#include "window/WindowSystem.h"

namespace tk {

namespace {

// Shrinks a rectangle by per-side insets: an outer {0, 0, 200, 100} with insets {1, 20, 1, 1}
// gives the client {1, 20, 199, 99}.
TRect Deflate(const TRect& r, const TRect& insets) {
  return {r.Left + insets.Left, r.Top + insets.Top, r.Right - insets.Right,
          r.Bottom - insets.Bottom};
}

// Works on a copy, so the caller's region is left as it was.
TRegion Intersection(const TRegion& region, const TRect& rect) {
  TRegion r = region;
  r.IntersectWith(rect);
  return r;
}

}  // namespace

// The canvas and the TPaintStruct live on this stack frame, so the pointer passed in WPARAM is
// valid only while Perform runs. The canvas starts with the control's font and its colour as the
// brush.
void SendPaint(TControl& control, std::uint32_t msg, TPixelBuffer buffer, TPoint origin,
               const TRegion& clip) {
  TCanvas canvas;
  canvas.SetTarget(buffer, origin, clip);
  canvas.Font().Assign(control.Font());
  canvas.Brush().SetColor(control.Color());
  TPaintStruct ps{buffer, origin, clip, &canvas};
  control.Perform(msg, reinterpret_cast<WPARAM>(&ps), 0);
}

// operator[] creates an empty entry the first time a top-level handle is seen, so callers always
// get a record to write into.
TWindowSystem::TopLevel& TWindowSystem::TopLevelOf(HWND window) {
  return FTopLevels[window];
}

// Converts the rectangle to top-level client coordinates and clips it to the client area. For
// example, a control at window origin (10, 30) invalidating {0, 0, 50, 20} adds {10, 30, 60, 50}.
// A top-level without a handle, or a control that is not showing, adds nothing.
void TWindowSystem::Invalidate(const TControl& control, const TRect& rect) {
  TWinControl* top = control.TopLevelParent();
  if (!top || !top->HandleAllocated() || !control.Showing()) return;
  const TPoint o = control.WindowOrigin();
  TopLevel& tl = TopLevelOf(top->Handle());
  tl.Dirty = Union(tl.Dirty, Intersect(rect.Offset(o.X, o.Y), top->ClientRect()));
}

bool TWindowSystem::HasPendingPaints() const {
  // Entries whose window is gone or hidden do not count, even if their Dirty area is not empty.
  return std::any_of(FTopLevels.begin(), FTopLevels.end(), [this](const auto& entry) {
    const TWinControl* c = Find(entry.first);
    return c && c->Showing() && !entry.second.Dirty.IsEmpty();
  });
}

// Each top-level window's failure is reported on its own and the rest still paint. PresentAll runs
// even after a failure.
void TWindowSystem::UpdateAll() {
  // By handle: an earlier window's paint handlers may free a later window.
  std::vector<HWND> handles;
  for (TWinControl* top : TopLevelWindows()) handles.push_back(top->Handle());
  for (const HWND handle : handles) {
    TWinControl* top = Find(handle);
    if (!top || !top->Showing()) continue;
    try {
      UpdateWindow(*top);
    } catch (...) {
      HandlerFailed(Find(handle));
    }
  }
  PresentAll();
}

void TWindowSystem::PresentAll() {
  for (auto& [handle, tl] : FTopLevels) PresentWindow(tl);
}

void TWindowSystem::PresentWindow(TopLevel& top) {
  // Unpresented is cleared even when there is no surface or backend, so those pixels are never
  // sent later.
  if (top.Unpresented.IsEmpty()) return;
  const TRect area = top.Unpresented;
  top.Unpresented = {};
  if (top.Surface != 0)
    if (TBackend* backend = Backend()) backend->Present(top.Surface, top.Buffer, area);
}

// Paints into the back buffer only; the screen is updated by PresentWindow.
void TWindowSystem::UpdateWindow(TWinControl& topLevel) {
  if (!topLevel.HandleAllocated() || !topLevel.Showing()) return;
  const HWND handle = topLevel.Handle();
  TopLevel& tl = TopLevelOf(handle);
  // A paint that asks for another paint (a control repainting itself from its own paint) is
  // served by the loop below, not by nesting.
  if (tl.Painting) return;
  SyncSurface(topLevel);
  TRect painted;
  // Areas invalidated during a pass are painted by the next pass. After 8 passes, whatever is
  // still dirty waits for a later update.
  for (int pass = 0; pass < 8 && !tl.Dirty.IsEmpty(); ++pass) {
    const TRect dirty = tl.Dirty;
    tl.Dirty = {};
    tl.Painting = true;
    const TRect insets = topLevel.NonClientInsets();
    try {
      // The outer origin is placed at minus the insets so that the client area starts at (0, 0) in
      // the buffer. With insets left 4 and top 24, the window frame is painted at (-4, -24).
      PaintTree(topLevel, tl, {-insets.Left, -insets.Top}, TRegion(dirty));
    } catch (...) {
      // A failed paint must not leave the window marked as painting for ever.
      if (IsWindow(handle)) tl.Painting = false;
      throw;
    }
    // Handlers may have destroyed the window while painting.
    if (!IsWindow(handle)) return;
    tl.Painting = false;
    painted = Union(painted, dirty);
  }
  tl.Painting = false;
  // Collects every pass's area, so a single present covers all of them.
  tl.Unpresented = Union(tl.Unpresented, painted);
}

void TWindowSystem::PaintTree(TWinControl& control, TopLevel& top, TPoint origin,
                              const TRegion& clip) {
  // An invisible control hides its whole subtree, children included.
  if (!control.Visible()) return;
  const TRect outer = Bounds(origin.X, origin.Y, control.Width(), control.Height());
  const TRegion region = Intersection(clip, outer);
  if (region.IsEmpty()) return;
  const TPixelBuffer buffer = top.Buffer.Buffer();

  const TRect insets = control.NonClientInsets();
  const TRect client = Deflate(outer, insets);
  // The frame is the outer region minus the client. WM_NCPAINT is sent only when the control has
  // insets and the frame meets the clip.
  if (insets != TRect{}) {
    TRegion frame = region;
    frame.Subtract(client);
    if (!frame.IsEmpty()) SendPaint(control, WM_NCPAINT, buffer, origin, frame);
  }

  const TRegion clientRegion = Intersection(region, client);
  if (clientRegion.IsEmpty()) return;
  const TPoint clientOrigin{client.Left, client.Top};
  TRegion own = clientRegion;
  // With WS_CLIPCHILDREN, areas under visible windowed children are left out of the parent's erase
  // and paint. Windowless children stay in, because the parent draws them itself.
  if (control.WindowStyle() & WS_CLIPCHILDREN) {
    for (int i = 0; i < control.ControlCount(); ++i) {
      TControl* child = control.Controls(i);
      if (dynamic_cast<TWinControl*>(child) && child->Visible())
        own.Subtract(child->BoundsRect().Offset(clientOrigin.X, clientOrigin.Y));
    }
  }
  // Paint handlers may free the control being painted (a paint that reads a value may run a
  // change handler); the walk stops at once when they do.
  const std::weak_ptr<const void> alive = control.AliveToken();
  if (!own.IsEmpty()) {
    // Order matters: background, then the control's own paint, then its windowless children on
    // top.
    SendPaint(control, WM_ERASEBKGND, buffer, clientOrigin, own);
    if (alive.expired()) return;
    SendPaint(control, WM_PAINT, buffer, clientOrigin, own);
    if (alive.expired()) return;
    // Windowless children are the parent's business.
    control.PaintControls(buffer, clientOrigin, own);
    if (alive.expired()) return;
  }
  // The list can change while children paint; walk a copy and re-check membership (a freed
  // child is recognised by its expired token before anything reads it).
  if (FPaintChildLists.size() <= FPaintDepth)
    FPaintChildLists.push_back(std::make_unique<ChildList>());
  ChildList& children = *FPaintChildLists[FPaintDepth];
  children.clear();
  for (int i = 0; i < control.ControlCount(); ++i)
    children.emplace_back(control.Controls(i), control.Controls(i)->AliveToken());
  // The destructor runs on every exit, including early returns and exceptions. It clears the
  // copied list and restores the nesting depth, so the next paint at this depth reuses an empty
  // list.
  struct Level {
    std::size_t& Depth;
    ChildList& List;
    explicit Level(std::size_t& depth, ChildList& list) : Depth(depth), List(list) { ++Depth; }
    ~Level() {
      List.clear();
      --Depth;
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
  } level(FPaintDepth, children);
  // Children clip to the parent's whole client region, not to `own`, so each draws over the area
  // the parent left to it.
  for (const auto& [child, childAlive] : children) {
    if (alive.expired()) return;
    if (childAlive.expired()) continue;
    auto* win = dynamic_cast<TWinControl*>(child);
    // A child that was moved to another parent during an earlier paint is skipped here.
    if (!win || !control.ContainsControl(child)) continue;
    PaintTree(*win, top, {clientOrigin.X + win->Left(), clientOrigin.Y + win->Top()}, clientRegion);
  }
}

// Only top-level windows with a handle have a surface; calls for any other window do nothing.
void TWindowSystem::SyncSurface(TWinControl& topLevel) {
  if (!topLevel.HandleAllocated()) return;
  const HWND handle = topLevel.Handle();
  if (!IsTopLevel(handle)) return;
  TopLevel& tl = TopLevelOf(handle);
  const TRect client = topLevel.ClientRect();
  // A size change reallocates the buffer, whose contents are then undefined, so the whole client
  // area is marked dirty. Negative sizes become zero.
  if (tl.Buffer.Width() != client.Width() || tl.Buffer.Height() != client.Height()) {
    tl.Buffer.SetSize(std::max(0, client.Width()), std::max(0, client.Height()));
    tl.Dirty = client;
  }
  TBackend* backend = Backend();
  if (!backend) return;
  const TPoint o = topLevel.ClientOrigin();
  const TRect screenBounds = Bounds(o.X, o.Y, client.Width(), client.Height());
  const bool visible = topLevel.Visible();
  // The surface is created lazily: a hidden window gets none until it is first shown.
  if (tl.Surface == 0) {
    if (!visible) return;
    TSurfaceParams params;
    params.Title = topLevel.GetText();
    params.Bounds = screenBounds;
    const std::uint32_t style = topLevel.WindowStyle();
    const std::uint32_t exStyle = topLevel.WindowExStyle();
    params.Decorated = (style & WS_CAPTION) != 0;
    params.TopMost = (exStyle & WS_EX_TOPMOST) != 0;
    // Only undecorated tool or no-activate windows ask the backend not to take activation.
    params.NoActivate = (exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0 && !params.Decorated;
    tl.Surface = backend->CreateSurface(params);
    tl.SurfaceBounds = screenBounds;
    tl.Title = params.Title;
    tl.Dirty = client;
  }
  if (tl.SurfaceBounds != screenBounds) {
    backend->SetSurfaceBounds(tl.Surface, screenBounds);
    tl.SurfaceBounds = screenBounds;
  }
  if (tl.Title != topLevel.GetText()) {
    tl.Title = topLevel.GetText();
    backend->SetSurfaceTitle(tl.Surface, tl.Title);
  }
  if (tl.SurfaceVisible != visible) {
    // Painting and presenting before ShowSurface means the surface never appears with an empty or
    // stale frame.
    if (visible) {
      // The first frame must be complete before the surface appears.
      tl.SurfaceVisible = true;
      tl.Dirty = client;
      UpdateWindow(topLevel);
      // Paint handlers may destroy the window; when they do, nothing further is done.
      if (!IsWindow(handle)) return;
      PresentWindow(TopLevelOf(handle));
      backend->ShowSurface(tl.Surface, true);
    } else {
      tl.SurfaceVisible = false;
      backend->ShowSurface(tl.Surface, false);
    }
  }
}

void TWindowSystem::DestroySurface(HWND window) {
  // Erasing the entry frees the back buffer and the pending areas as well. A window with no entry
  // is ignored.
  auto it = FTopLevels.find(window);
  if (it == FTopLevels.end()) return;
  if (it->second.Surface != 0)
    if (TBackend* backend = Backend()) backend->DestroySurface(it->second.Surface);
  FTopLevels.erase(it);
}

const TBitmap* TWindowSystem::BackBuffer(HWND topLevel) const {
  // nullptr for a window that has never been seen as a top-level or whose surface was destroyed.
  auto it = FTopLevels.find(topLevel);
  return it == FTopLevels.end() ? nullptr : &it->second.Buffer;
}

TWinControl* TWindowSystem::SurfaceOwner(TSurfaceId surface) const {
  // A linear scan over top-levels. It returns nullptr when the entry's window is no longer
  // registered.
  for (const auto& [handle, tl] : FTopLevels)
    if (tl.Surface == surface) return Find(handle);
  return nullptr;
}

// WM_CLOSE is sent synchronously; a handler that throws is reported instead of unwinding into the
// backend.
void TWindowSystem::CloseRequested(TSurfaceId surface) {
  TWinControl* owner = SurfaceOwner(surface);
  if (!owner) return;
  const HWND handle = owner->Handle();
  try {
    SendMessage(handle, WM_CLOSE, 0, 0);
  } catch (...) {
    HandlerFailed(Find(handle));
  }
}

// No repaint is needed: the back buffer still holds the pixels, so the whole buffer is simply
// presented again.
void TWindowSystem::Exposed(TSurfaceId surface) {
  if (TWinControl* owner = SurfaceOwner(surface)) {
    TopLevel& tl = TopLevelOf(owner->Handle());
    if (tl.Surface != 0 && tl.SurfaceVisible) {
      tl.Unpresented = Bounds(0, 0, tl.Buffer.Width(), tl.Buffer.Height());
      PresentWindow(tl);
    }
  }
}

// The backend reports the client's screen origin, and the control's outer position is that origin
// minus the insets. For example, (100, 200) with insets left 4 and top 24 gives SetBounds(96, 176,
// …).
void TWindowSystem::Moved(TSurfaceId surface, TPoint screen) {
  TWinControl* owner = SurfaceOwner(surface);
  if (!owner) return;
  TopLevel& tl = TopLevelOf(owner->Handle());
  const TRect insets = owner->NonClientInsets();
  tl.SurfaceBounds =
      Bounds(screen.X, screen.Y, tl.SurfaceBounds.Width(), tl.SurfaceBounds.Height());
  owner->SetBounds(screen.X - insets.Left, screen.Y - insets.Top, owner->Width(), owner->Height());
}

}  // namespace tk

namespace tk {

// Points a canvas straight at the top-level's back buffer, for drawing outside a paint message. A
// control without a buffer, or one that is not showing, gets no target.
void BindCanvasToScreen(const TControl& control, TCanvas& canvas) {
  TWinControl* top = control.TopLevelParent();
  TBitmap* buffer = (top && top->HandleAllocated())
                        ? const_cast<TBitmap*>(TWindowSystem::Get().BackBuffer(top->Handle()))
                        : nullptr;
  if (!buffer || !control.Showing()) {
    canvas.ClearTarget();
    return;
  }
  // The client origin of the control in its top-level window's client coordinates.
  const TPoint screenClient = control.ClientOrigin();
  const TPoint topClient = top->ClientOrigin();
  // For example, a control client at screen (150, 260) in a top-level whose client is at (100,
  // 200) draws at (50, 60) in the buffer.
  const TPoint origin{screenClient.X - topClient.X, screenClient.Y - topClient.Y};
  TRegion clip(Bounds(origin.X, origin.Y, control.ClientWidth(), control.ClientHeight()));
  // Clips to the client area of every ancestor, so drawing cannot spill outside any parent.
  for (const TControl* c = &control; c->Parent() != nullptr; c = c->Parent()) {
    const TWinControl* p = c->Parent();
    const TPoint pc = p->ClientOrigin();
    clip.IntersectWith(
        Bounds(pc.X - topClient.X, pc.Y - topClient.Y, p->ClientWidth(), p->ClientHeight()));
  }
  canvas.SetTarget(buffer->Buffer(), origin, clip);
}

// Does nothing for a message that carries no paint struct. `painting` is true only while `paint`
// runs.
void PaintOnCanvas(const TMessage& message, const TControl& control, TCanvas& canvas,
                   bool& painting, const std::function<void()>& paint) {
  TPaintStruct* ps = PaintStructOf(message);
  if (!ps) return;
  canvas.SetTarget(ps->Buffer, ps->Origin, ps->Clip);
  canvas.Font().Assign(control.Font());
  // The paint may free the control (and `painting` with it) or throw.
  const std::weak_ptr<const void> alive = control.AliveToken();
  painting = true;
  try {
    paint();
  } catch (...) {
    if (!alive.expired()) painting = false;
    throw;
  }
  if (!alive.expired()) painting = false;
}

}  // namespace tk

/*
 * Simulates a display in memory: each surface keeps its parameters and its own pixel bitmap in
 * FSurfaces, while FOrder lists the same ids from bottom to top within each stay-on-top group.
 * Input is not read from any device; the Queue methods append records to FInput, and PumpEvents
 * replays them into the sink, updating surface bounds, focus and pointer state as it goes.
 * ScreenPixel and ScreenShot read back what a screen would show by compositing the visible
 * surfaces in StackingOrder. Create and Destroy keep FSurfaces and FOrder in step, which the at()
 * lookups in StackingOrder and PixelIn rely on.
 */
#include "tk/backends/HeadlessBackend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tk {

THeadlessBackend::THeadlessBackend(TSize screen) : FScreen(screen) {}

TSurfaceId THeadlessBackend::CreateSurface(const TSurfaceParams& params) {
  // Ids come from a counter that only grows, so a destroyed surface's id is not handed out again
  // by this backend.
  const TSurfaceId id = FNextId++;
  Surface& s = FSurfaces[id];
  s.Params = params;
  s.Pixels.SetSize(params.Bounds.Width(), params.Bounds.Height());
  FOrder.push_back(id);
  return id;
}

void THeadlessBackend::DestroySurface(TSurfaceId surface) {
  FSurfaces.erase(surface);
  // FOrder must hold only live ids: StackingOrder looks each one up with at(), which throws for a
  // missing key.
  std::erase(FOrder, surface);
}

void THeadlessBackend::SetSurfaceBounds(TSurfaceId surface, const TRect& screenBounds) {
  auto it = FSurfaces.find(surface);
  if (it == FSurfaces.end()) return;
  it->second.Params.Bounds = screenBounds;
  it->second.Pixels.SetSize(screenBounds.Width(), screenBounds.Height());
}

void THeadlessBackend::SetSurfaceTitle(TSurfaceId surface, const std::string& title) {
  auto it = FSurfaces.find(surface);
  if (it != FSurfaces.end()) it->second.Params.Title = title;
}

void THeadlessBackend::ShowSurface(TSurfaceId surface, bool visible) {
  auto it = FSurfaces.find(surface);
  if (it == FSurfaces.end()) return;
  it->second.Visible = visible;
  // Showing moves the surface to the end of FOrder, the top of its group; hiding leaves its place
  // unchanged.
  if (visible) {
    std::erase(FOrder, surface);
    FOrder.push_back(surface);
  }
}

void THeadlessBackend::Present(TSurfaceId surface, const TBitmap& backBuffer, const TRect& dirty) {
  auto it = FSurfaces.find(surface);
  if (it == FSurfaces.end()) return;
  TBitmap& target = it->second.Pixels;
  // The target takes the back buffer's size so that one offset addresses the same pixel in both.
  if (target.Width() != backBuffer.Width() || target.Height() != backBuffer.Height())
    target.SetSize(backBuffer.Width(), backBuffer.Height());
  // The dirty rectangle is clipped to the back buffer: dirty {-5, -5, 10, 10} on a 100 x 50 buffer
  // copies {0, 0, 10, 10}.
  const TRect r = Intersect(dirty, {0, 0, backBuffer.Width(), backBuffer.Height()});
  if (!r.IsEmpty()) {
    // Both bitmaps have the same size: one offset serves both (a drag step presents twice, and
    // finding each row through ScanLine cost more than the copies). Row by row even where whole
    // rows lie next to each other: a single long copy goes through `rep movsb`, which counts
    // every byte as an instruction where the bench measures instructions.
    const std::size_t width = std::size_t(backBuffer.Width());
    const std::uint32_t* src = backBuffer.Bits();
    std::uint32_t* dst = target.Buffer().Bits;
    // Example: width 100, r.Left 3, r.Top 2 and r.Height() 4 give first 203 and end 603, so rows
    // start at 203, 303, 403 and 503.
    const std::size_t first = std::size_t(r.Top) * width + std::size_t(r.Left);
    const std::size_t end = first + std::size_t(r.Height()) * width;
    for (std::size_t at = first; at < end; at += width) std::copy_n(src + at, r.Width(), dst + at);
  }
  // PresentCount grows even when the clipped rectangle is empty.
  ++it->second.PresentCount;
}

// Nothing queued here reaches the sink until the next PumpEvents.
void THeadlessBackend::QueuePointerMove(TPoint screen, TShiftState shift) {
  Input e;
  e.What = Input::Kind::PointerMove;
  e.Point = screen;
  e.Shift = shift;
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueuePointerButton(TPoint screen, TMouseButton button, bool down,
                                          TShiftState shift) {
  Input e;
  e.What = Input::Kind::PointerButton;
  e.Point = screen;
  e.Shift = shift;
  e.Button = button;
  e.Down = down;
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueuePointerWheel(TPoint screen, int delta, TShiftState shift) {
  Input e;
  e.What = Input::Kind::PointerWheel;
  e.Point = screen;
  e.Shift = shift;
  e.Value = delta;
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueuePointerHWheel(TPoint screen, int delta, TShiftState shift) {
  Input e;
  e.What = Input::Kind::PointerHWheel;
  e.Point = screen;
  e.Shift = shift;
  e.Value = delta;
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueueKey(std::uint16_t virtualKey, bool down, TShiftState shift) {
  Input e;
  e.What = Input::Kind::Key;
  e.Shift = shift;
  e.Down = down;
  e.Value = virtualKey;
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueueText(std::string_view utf8) {
  Input e;
  e.What = Input::Kind::Text;
  e.Text = std::string(utf8);
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueueCloseRequest(TSurfaceId surface) {
  Input e;
  e.What = Input::Kind::Close;
  // Close, Focus and Resize records carry the surface id in Value.
  e.Value = static_cast<int>(surface);
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueueFocusChange(TSurfaceId surface) {
  Input e;
  e.What = Input::Kind::Focus;
  e.Value = static_cast<int>(surface);
  FInput.push_back(std::move(e));
}

void THeadlessBackend::QueueResize(TSurfaceId surface, TSize client) {
  Input e;
  e.What = Input::Kind::Resize;
  e.Value = static_cast<int>(surface);
  // The new client size travels in Point, cx as X and cy as Y.
  e.Point = {client.cx, client.cy};
  FInput.push_back(std::move(e));
}

bool THeadlessBackend::PumpEvents(TInputSink& sink, int timeoutMs) {
  // The clock is manual: waiting for input would never end, so a wait returns at once, unless a
  // loop source (an accessibility bridge) has descriptors that may bring work.
  if (LoopSource()) {
    std::vector<pollfd> none;
    // With input waiting the poll does not block; otherwise it waits timeoutMs, or 100 ms in place
    // of an endless wait.
    PollWithSource(none, FInput.empty() ? (timeoutMs < 0 ? 100 : timeoutMs) : 0);
  }
  // Only what was queued before this call; handlers that inject more are served next time.
  bool any = false;
  // n is fixed at the start: with 3 records queued and a handler queuing 2 more, 3 are delivered
  // now and 2 on the next call.
  for (size_t n = FInput.size(); n > 0 && !FInput.empty(); --n) {
    const Input e = std::move(FInput.front());
    // The record is taken off the queue before dispatch, so handlers that queue more cannot
    // disturb it.
    FInput.pop_front();
    any = true;
    switch (e.What) {
      case Input::Kind::PointerMove:
        // Only moves and button records update FPointer; wheel records leave it as it was.
        FPointer = e.Point;
        sink.PointerMove(e.Point, e.Shift);
        break;
      case Input::Kind::PointerButton:
        FPointer = e.Point;
        sink.PointerButton(e.Point, e.Button, e.Down, e.Shift);
        break;
      case Input::Kind::PointerWheel:
        sink.PointerWheel(e.Point, e.Value, e.Shift);
        break;
      case Input::Kind::PointerHWheel:
        sink.PointerHWheel(e.Point, e.Value, e.Shift);
        break;
      case Input::Kind::Key:
        sink.Key(static_cast<std::uint16_t>(e.Value), e.Down, e.Shift);
        break;
      case Input::Kind::Text:
        sink.Text(e.Text);
        break;
      case Input::Kind::Close:
        sink.CloseRequested(static_cast<TSurfaceId>(e.Value));
        break;
      case Input::Kind::Focus:
        FFocusSurface = static_cast<TSurfaceId>(e.Value);
        sink.ActiveChanged(FFocusSurface);
        break;
      case Input::Kind::Resize: {
        auto it = FSurfaces.find(static_cast<TSurfaceId>(e.Value));
        // A resize for a surface that no longer exists is dropped but still makes the call return
        // true.
        if (it == FSurfaces.end()) break;
        const TRect& b = it->second.Params.Bounds;
        // The top-left corner stays; only the size changes.
        it->second.Params.Bounds = Bounds(b.Left, b.Top, e.Point.X, e.Point.Y);
        // A new surface: nothing of the old pixels survives.
        it->second.Pixels.SetSize(0, 0);
        it->second.Pixels.SetSize(e.Point.X, e.Point.Y);
        sink.Resized(it->first, {e.Point.X, e.Point.Y});
        break;
      }
    }
  }
  return any;
}

std::vector<TSurfaceId> THeadlessBackend::StackingOrder() const {
  // Stay-on-top surfaces above the others, each group in its own order.
  std::vector<TSurfaceId> result;
  // Pass 0 collects ordinary surfaces, pass 1 the stay-on-top ones: FOrder [A(top-most), B, C]
  // yields [B, C, A].
  for (int pass = 0; pass < 2; ++pass)
    for (TSurfaceId id : FOrder)
      if (FSurfaces.at(id).Params.TopMost == (pass == 1)) result.push_back(id);
  return result;
}

const THeadlessBackend::Surface* THeadlessBackend::FindSurface(TSurfaceId id) const {
  auto it = FSurfaces.find(id);
  return it == FSurfaces.end() ? nullptr : &it->second;
}

TColor THeadlessBackend::ScreenPixel(TPoint p) const {
  return PixelIn(StackingOrder(), p);
}

TColor THeadlessBackend::PixelIn(const std::vector<TSurfaceId>& order, TPoint p) const {
  // Walks from the top surface down; the first visible surface whose bounds hold the point gives
  // the colour, and a point under none is clBlack.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Surface& s = FSurfaces.at(*it);
    if (!s.Visible || !s.Params.Bounds.Contains(p)) continue;
    const int x = p.X - s.Params.Bounds.Left;
    const int y = p.Y - s.Params.Bounds.Top;
    // Bounds and bitmap can differ in size after Present resized the bitmap, so a point beyond the
    // bitmap falls through to lower surfaces.
    if (x >= s.Pixels.Width() || y >= s.Pixels.Height()) continue;
    return s.Pixels.ScanLine(y)[x];
  }
  return clBlack;
}

TBitmap THeadlessBackend::ScreenShot(const TRect& r) const {
  // The stacking order is the same for every pixel of one shot.
  const std::vector<TSurfaceId> order = StackingOrder();
  // Each shot pixel at (x, y) is the screen pixel at r's top-left plus (x, y).
  TBitmap shot(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      shot.ScanLine(y)[x] = PixelIn(order, {r.Left + x, r.Top + y});
  return shot;
}

}  // namespace tk

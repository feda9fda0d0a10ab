/*
 * Simulates a window system in memory. Each surface in FSurfaces keeps its parameters, a pixel
 * bitmap and a present count, while FOrder lists surface ids from bottom to top. Present copies
 * the dirty part of a back buffer into the surface's pixels. ScreenPixel and ScreenShot composite
 * by walking the stacking order from the top to the first visible surface containing the point.
 * Input is not pumped here.
 */
#include "tk/HeadlessBackend.h"

#include <algorithm>

namespace tk {

THeadlessBackend::THeadlessBackend(TSize screen) : FScreen(screen) {}

TSurfaceId THeadlessBackend::CreateSurface(const TSurfaceParams& params) {
  const TSurfaceId id = FNextId++;
  Surface& s = FSurfaces[id];
  s.Params = params;
  s.Pixels.SetSize(params.Bounds.Width(), params.Bounds.Height());
  // A new surface starts on top of the stack.
  FOrder.push_back(id);
  return id;
}

void THeadlessBackend::DestroySurface(TSurfaceId surface) {
  FSurfaces.erase(surface);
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
  if (visible) {
    // Showing raises the surface to the top; hiding keeps its place in the order.
    std::erase(FOrder, surface);
    FOrder.push_back(surface);
  }
}

void THeadlessBackend::Present(TSurfaceId surface, const TBitmap& backBuffer, const TRect& dirty) {
  auto it = FSurfaces.find(surface);
  if (it == FSurfaces.end()) return;
  TBitmap& target = it->second.Pixels;
  // The stored pixels follow the back buffer's size, which may differ from the surface bounds.
  if (target.Width() != backBuffer.Width() || target.Height() != backBuffer.Height())
    target.SetSize(backBuffer.Width(), backBuffer.Height());
  // The dirty rect is clipped to the buffer: dirty {-5,0,10,10} on an 8x8 buffer copies {0,0,8,8}.
  const TRect r = Intersect(dirty, {0, 0, backBuffer.Width(), backBuffer.Height()});
  for (int y = r.Top; y < r.Bottom; ++y) {
    const std::uint32_t* src = backBuffer.ScanLine(y);
    std::copy(src + r.Left, src + r.Right, target.ScanLine(y) + r.Left);
  }
  ++it->second.PresentCount;
}

bool THeadlessBackend::PumpEvents(TInputSink& sink, int timeoutMs) {
  // Input reaches the toolkit directly from the test helpers; there is nothing to pump.
  (void)sink;
  (void)timeoutMs;
  return false;
}

std::vector<TSurfaceId> THeadlessBackend::StackingOrder() const {
  // Stay-on-top surfaces above the others, each group in its own order.
  std::vector<TSurfaceId> result;
  // Pass 0 collects non-topmost surfaces and pass 1 topmost ones. With FOrder [A topmost, B, C],
  // the result is [B, C, A].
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
  // From the top of the stack down.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Surface& s = FSurfaces.at(*it);
    if (!s.Visible || !s.Params.Bounds.Contains(p)) continue;
    const int x = p.X - s.Params.Bounds.Left;
    const int y = p.Y - s.Params.Bounds.Top;
    // Bounds can exceed the stored pixels after Present resized them to a smaller back buffer;
    // such points fall through to surfaces below.
    if (x >= s.Pixels.Width() || y >= s.Pixels.Height()) continue;
    return s.Pixels.ScanLine(y)[x];
  }
  // Points that no visible surface covers read as black.
  return clBlack;
}

TBitmap THeadlessBackend::ScreenShot(const TRect& r) const {
  // The stacking order is the same for every pixel of one shot.
  const std::vector<TSurfaceId> order = StackingOrder();
  TBitmap shot(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      shot.ScanLine(y)[x] = PixelIn(order, {r.Left + x, r.Top + y});
  return shot;
}

}  // namespace tk

#include "tk/window/ScreenShot.h"

#include <algorithm>

#include "WindowSystem.h"
#include "tk/graphics/Png.h"
#include "tk/window/WinControl.h"

namespace tk {

TBitmap ScreenShot(const TControl& control) {
  TWindowSystem* ws = WindowSystemOf(control);
  TWinControl* top = control.TopLevelParent();
  if (!ws || !top || !top->HandleAllocated() || !control.Showing()) return TBitmap();
  ws->Painter().UpdateWindow(*top);
  const TBitmap* buffer = ws->Painter().BackBuffer(top->Handle());
  if (!buffer) return TBitmap();
  // The control's client area in the back buffer, clipped by every parent's client area.
  // The back buffer starts at the top-level window's menu band.
  const TPoint topClient{top->ClientOrigin().X, top->ClientOrigin().Y - top->MenuBandHeight()};
  const TPoint o = control.ClientOrigin();
  const TRect area =
      Bounds(o.X - topClient.X, o.Y - topClient.Y, control.ClientWidth(), control.ClientHeight());
  TRect visible = Intersect(area, Bounds(0, 0, buffer->Width(), buffer->Height()));
  for (const TControl* c = &control; c->Parent() != nullptr; c = c->Parent()) {
    const TWinControl* p = c->Parent();
    const TPoint pc = p->ClientOrigin();
    visible = Intersect(visible, p->ChildArea().Offset(pc.X - topClient.X, pc.Y - topClient.Y));
  }
  // What no window shows stays the desktop's black.
  TBitmap shot(area.Width(), area.Height());
  for (int y = 0; y < shot.Height(); ++y) std::fill_n(shot.ScanLine(y), shot.Width(), 0u);
  for (int y = visible.Top; y < visible.Bottom; ++y) {
    const std::uint32_t* src = buffer->ScanLine(y);
    std::copy(src + visible.Left, src + visible.Right,
              shot.ScanLine(y - area.Top) + (visible.Left - area.Left));
  }
  return shot;
}

void SaveScreenShot(const TControl& control, const std::string& path) {
  SavePng(ScreenShot(control), path);
}

}  // namespace tk

// The SDL2 backend: one SDL window per surface, drawn through the window's own software surface
// (no renderer, so no GPU context is needed on plain X servers), input translated to the
// toolkit's screen coordinates and virtual keys. This is the only file that includes SDL.

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "BackendTrace.h"
#include "SdlFocusKeys.h"
#include "SdlModule.h"
#include "tk/graphics/Bitmap.h"

// After the toolkit's headers: on X11 this brings in Xlib and its macros.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TK_SDL_XLIB)
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "X11Resources.h"
#endif
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

TShiftState ShiftFromMod(SDL_Keymod mod) {
  std::uint8_t bits = 0;
  if (mod & KMOD_SHIFT) bits |= ssShift;
  if (mod & KMOD_CTRL) bits |= ssCtrl;
  if (mod & KMOD_ALT) bits |= ssAlt;
  return TShiftState(bits);
}

// 0 when the key has no virtual key of ours.
std::uint16_t VirtualKey(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<std::uint16_t>('A' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<std::uint16_t>('0' + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<std::uint16_t>(VK_F1 + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_END:
      return VK_END;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_APPLICATION:
    case SDLK_MENU:
      return VK_APPS;
    default:
      return 0;
  }
}

// The X server's Xft.dpi resource, 0 when it has none or the display is not X.
double XftDpi() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TK_SDL_XLIB)
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  const double dpi = x11::XftDpi(display);
  XCloseDisplay(display);
  return dpi;
#else
  return 0;
#endif
}

class TSdlBackend final : public TBackend {
 public:
  explicit TSdlBackend(const TSdlModuleHost& host) : FHost(host) {
    FWakeEvent = SDL_RegisterEvents(1);
    FScale = ChooseScale(XftDpi());
    if (pipe2(FWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) FWakePipe[0] = FWakePipe[1] = -1;
    SDL_StartTextInput();
  }

  ~TSdlBackend() override {
    for (auto& [shape, cursor] : FCursors) SDL_FreeCursor(cursor);
    FCursors.clear();
    for (auto& [id, s] : FSurfaces) SDL_DestroyWindow(s.Window);
    FSurfaces.clear();
    if (FIcon) SDL_FreeSurface(FIcon);
    SDL_Quit();
    for (int fd : FWakePipe)
      if (fd >= 0) close(fd);
  }

  std::string Name() const override { return "sdl"; }

  TSize ScreenSize() const override {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) return {};
    return {r.w / FScale, r.h / FScale};
  }

  TSurfaceId CreateSurface(const TSurfaceParams& params) override {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!params.Decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (params.TopMost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // A tooltip-type window is override-redirect on X11: no frame, no taskbar entry and placed
    // exactly where asked, with or without a window manager.
    if (params.NoActivate) flags |= SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_TOOLTIP;
    if (params.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    const TRect& b = params.Bounds;
    SDL_Window* window =
        SDL_CreateWindow(params.Title.c_str(), b.Left * FScale, b.Top * FScale,
                         std::max(1, b.Width()) * FScale, std::max(1, b.Height()) * FScale, flags);
    if (!window) {
      std::fprintf(stderr, "tk: SDL_CreateWindow failed: %s\n", SDL_GetError());
      return 0;
    }
    const TSurfaceId id = FNextId++;
    FSurfaces[id] = Surface{window, params};
    FByWindowId[SDL_GetWindowID(window)] = id;
    if (FIcon) SDL_SetWindowIcon(window, FIcon);
    SetWindowManagerHints(window, params);
    return id;
  }

  void DestroySurface(TSurfaceId surface) override {
    auto it = FSurfaces.find(surface);
    if (it == FSurfaces.end()) return;
    FByWindowId.erase(SDL_GetWindowID(it->second.Window));
    if (FReportedFocus == it->second.Window) FReportedFocus = nullptr;
    SDL_DestroyWindow(it->second.Window);
    FSurfaces.erase(it);
  }

  void SetSurfaceBounds(TSurfaceId surface, const TRect& screenBounds) override {
    Surface* s = Find(surface);
    if (!s) return;
    s->Params.Bounds = screenBounds;
    SDL_SetWindowPosition(s->Window, screenBounds.Left * FScale, screenBounds.Top * FScale);
    SDL_SetWindowSize(s->Window, std::max(1, screenBounds.Width()) * FScale,
                      std::max(1, screenBounds.Height()) * FScale);
  }

  void SetSurfaceTitle(TSurfaceId surface, const std::string& title) override {
    if (Surface* s = Find(surface)) SDL_SetWindowTitle(s->Window, title.c_str());
  }

  void ShowSurface(TSurfaceId surface, bool visible) override {
    Surface* s = Find(surface);
    if (!s) return;
    if (!visible) {
      SDL_HideWindow(s->Window);
      return;
    }
    SDL_Window* focused = SDL_GetKeyboardFocus();
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, s->Params.NoActivate ? "1" : "0");
    SDL_ShowWindow(s->Window);
    // Without a window manager SDL hands the input focus to every window it maps; a window that
    // must not activate gives it back.
    if (s->Params.NoActivate && focused && focused != s->Window) SDL_SetWindowInputFocus(focused);
    // Pixels written while the window was unmapped are gone from the screen; the window surface
    // still holds them.
    if (SDL_GetWindowSurface(s->Window)) SDL_UpdateWindowSurface(s->Window);
    FFirstFrame.FrameShown();
  }

  void Present(TSurfaceId surface, const TBitmap& backBuffer, const TRect& dirty) override {
    Surface* s = Find(surface);
    if (!s) return;
    SDL_Surface* target = SDL_GetWindowSurface(s->Window);
    if (!target) return;
    const TRect r = Intersect(dirty, {0, 0, std::min(backBuffer.Width(), target->w / FScale),
                                      std::min(backBuffer.Height(), target->h / FScale)});
    if (r.IsEmpty()) return;
    if (FScale > 1) {
      PresentScaled(s->Window, target, backBuffer, r);
      return;
    }
    // The back buffer is 0x00BBGGRR per pixel: XBGR8888 on little-endian machines.
    const auto* src =
        FHost.Bits(backBuffer) + static_cast<std::ptrdiff_t>(r.Top) * backBuffer.Width() + r.Left;
    auto* dst = static_cast<Uint8*>(target->pixels) +
                static_cast<std::ptrdiff_t>(r.Top) * target->pitch +
                static_cast<std::ptrdiff_t>(r.Left) * target->format->BytesPerPixel;
    if (SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_XBGR8888, src,
                          backBuffer.Width() * 4, target->format->format, dst, target->pitch) != 0)
      return;
    const SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(s->Window, &rect, 1);
  }

  void SetIcon(const TBitmap& icon, std::span<const std::uint8_t> alpha) override {
    if (FIcon) SDL_FreeSurface(FIcon);
    FIcon = nullptr;
    if (icon.Width() <= 0 || icon.Height() <= 0) return;
    const std::size_t count = std::size_t(icon.Width()) * std::size_t(icon.Height());
    // A copy in SDL's ARGB layout, so the icon outlives the bitmap.
    FIcon = SDL_CreateRGBSurfaceWithFormat(0, icon.Width(), icon.Height(), 32,
                                           SDL_PIXELFORMAT_ARGB8888);
    if (!FIcon) return;
    for (int y = 0; y < icon.Height(); ++y) {
      const std::uint32_t* src = FHost.Bits(icon) + std::ptrdiff_t(y) * icon.Width();
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(FIcon->pixels) +
                                                   std::ptrdiff_t(y) * FIcon->pitch);
      for (int x = 0; x < icon.Width(); ++x) {
        const std::size_t i = std::size_t(y) * std::size_t(icon.Width()) + std::size_t(x);
        const std::uint32_t a = alpha.size() == count ? alpha[i] : 255u;
        dst[x] =
            (a << 24) | (GetRValue(src[x]) << 16) | (GetGValue(src[x]) << 8) | GetBValue(src[x]);
      }
    }
    for (auto& [id, s] : FSurfaces) SDL_SetWindowIcon(s.Window, FIcon);
  }

  // SDL_RaiseWindow also asks for the input focus; on X the window is raised without it, so that
  // raising a window (the designer keeps its form above its own window) never moves the keyboard.
  void RaiseSurface(TSurfaceId surface) override {
    Surface* s = Find(surface);
    if (!s) return;
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TK_SDL_XLIB)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(s->Window, &info) && info.subsystem == SDL_SYSWM_X11) {
      XRaiseWindow(info.info.x11.display, info.info.x11.window);
      XFlush(info.info.x11.display);
      return;
    }
#endif
    SDL_RaiseWindow(s->Window);
  }

  void ActivateSurface(TSurfaceId surface) override {
    Surface* s = Find(surface);
    if (!s || s->Params.NoActivate || SDL_GetKeyboardFocus() == s->Window) return;
    SDL_RaiseWindow(s->Window);
    SDL_SetWindowInputFocus(s->Window);
  }

  std::string ClipboardText() override {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }

  void SetClipboardText(const std::string& text) override {
    SDL_SetClipboardText(text.c_str());
  }

  // While the pointer is captured, X servers without a window manager keep answering the global
  // query with the position of the press; the last event's position is the truth then.
  TPoint PointerPosition() override {
    if (FCapturing && FHaveLastPointer) return FLastPointer;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {ScaleDown(x, FScale), ScaleDown(y, FScale)};
  }

  void SetPointerCapture(bool capture) override {
    if (capture == FCapturing) return;
    FCapturing = capture;
    // SDL captures for the window under the pointer: the one that saw the last pointer event.
    FCaptureSurface = capture ? FPointerSurface : 0;
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
  }

  void SetCursor(TCursor cursor) override {
    if (cursor == crNone) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    const SDL_SystemCursor shape = SystemCursor(cursor);
    auto it = FCursors.find(shape);
    if (it == FCursors.end()) {
      SDL_Cursor* created = SDL_CreateSystemCursor(shape);
      if (!created) return;
      it = FCursors.emplace(shape, created).first;
    }
    SDL_SetCursor(it->second);
  }

  std::uint64_t TickCount() override {
    return SDL_GetTicks64();
  }

  bool PumpEvents(TInputSink& sink, int timeoutMs) override {
    SDL_Event e;
    bool have = SDL_PollEvent(&e) != 0;
    if (!have && timeoutMs != 0) {
      have = WaitEvent(e, timeoutMs);
    } else if (LoopSource()) {
      // The source is served every turn, also when input kept the loop from waiting.
      std::vector<pollfd> none;
      PollWithSource(none, 0);
    }
    bool any = false;
    while (have) {
      any = Dispatch(sink, e) || any;
      have = SDL_PollEvent(&e) != 0;
    }
    // The keyboard focus is reported once the batch is done: showing a window that must not
    // activate lends it the focus for a moment, which is no change of activation.
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (focus != FReportedFocus) {
      FReportedFocus = focus;
      sink.ActiveChanged(focus ? SurfaceOf(SDL_GetWindowID(focus)) : 0);
      any = true;
    }
    return any;
  }

  void Wake() override {
    if (FWakePipe[1] >= 0) {
      const char byte = 1;
      // A full pipe already holds a wake-up.
      [[maybe_unused]] const ssize_t written = write(FWakePipe[1], &byte, 1);
    }
    if (FWakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = FWakeEvent;
    SDL_PushEvent(&e);
  }

 private:
  // The nearest of SDL's system shapes to a stock cursor.
  static SDL_SystemCursor SystemCursor(TCursor cursor) {
    switch (cursor) {
      case crIBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
      case crCross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
      case crSizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
      case crSizeNS:
      case crVSplit:
        return SDL_SYSTEM_CURSOR_SIZENS;
      case crSizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
      case crSizeWE:
      case crHSplit:
        return SDL_SYSTEM_CURSOR_SIZEWE;
      case crSizeAll:
      case crDrag:
      case crMultiDrag:
        return SDL_SYSTEM_CURSOR_SIZEALL;
      case crHourGlass:
      case crSQLWait:
        return SDL_SYSTEM_CURSOR_WAIT;
      case crAppStart:
        return SDL_SYSTEM_CURSOR_WAITARROW;
      case crNo:
      case crNoDrop:
        return SDL_SYSTEM_CURSOR_NO;
      case crHandPoint:
        return SDL_SYSTEM_CURSOR_HAND;
      default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
  }

  struct Surface {
    SDL_Window* Window = nullptr;
    TSurfaceParams Params;
  };

  // Each back-buffer pixel of `r` becomes a FScale x FScale block (nearest neighbour: the
  // classic pixels stay crisp).
  void PresentScaled(SDL_Window* window, SDL_Surface* target, const TBitmap& backBuffer,
                     const TRect& r) {
    const int bpp = target->format->BytesPerPixel;
    FRow.resize(static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(bpp));
    for (int y = r.Top; y < r.Bottom; ++y) {
      const auto* src =
          FHost.Bits(backBuffer) + static_cast<std::ptrdiff_t>(y) * backBuffer.Width() + r.Left;
      if (SDL_ConvertPixels(r.Width(), 1, SDL_PIXELFORMAT_XBGR8888, src, backBuffer.Width() * 4,
                            target->format->format, FRow.data(), r.Width() * bpp) != 0)
        return;
      auto* first = static_cast<Uint8*>(target->pixels) +
                    static_cast<std::ptrdiff_t>(y) * FScale * target->pitch +
                    static_cast<std::ptrdiff_t>(r.Left) * FScale * bpp;
      Uint8* out = first;
      for (int x = 0; x < r.Width(); ++x)
        for (int k = 0; k < FScale; ++k, out += bpp)
          std::memcpy(out, FRow.data() + static_cast<std::ptrdiff_t>(x) * bpp,
                      static_cast<std::size_t>(bpp));
      const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * FScale * bpp;
      for (int k = 1; k < FScale; ++k)
        std::memcpy(first + static_cast<std::ptrdiff_t>(k) * target->pitch, first, rowBytes);
    }
    const SDL_Rect rect{r.Left * FScale, r.Top * FScale, r.Width() * FScale, r.Height() * FScale};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
  }

  // What SDL has no call for. A window placed by the system carries no position hint (SDL always
  // sets "user specified position", which makes window managers put every instance at the same
  // spot). A main window is transient for nothing (SDL names the root window); a popup is
  // transient for the window it belongs to.
  void SetWindowManagerHints(SDL_Window* window, const TSurfaceParams& params) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TK_SDL_XLIB)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    if (params.PlacedBySystem) {
      if (XSizeHints* hints = XAllocSizeHints()) {
        long supplied = 0;
        if (XGetWMNormalHints(display, xwindow, hints, &supplied)) {
          hints->flags &= ~(USPosition | PPosition);
          XSetWMNormalHints(display, xwindow, hints);
        }
        XFree(hints);
      }
    }
    const Surface* owner = params.Owner ? Find(params.Owner) : nullptr;
    SDL_SysWMinfo ownerInfo;
    SDL_VERSION(&ownerInfo.version);
    if (owner && SDL_GetWindowWMInfo(owner->Window, &ownerInfo) &&
        ownerInfo.subsystem == SDL_SYSWM_X11)
      XSetTransientForHint(display, xwindow, ownerInfo.info.x11.window);
    else
      XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    XFlush(display);
#else
    (void)window;
    (void)params;
#endif
  }

  Surface* Find(TSurfaceId id) {
    auto it = FSurfaces.find(id);
    return it == FSurfaces.end() ? nullptr : &it->second;
  }

  // The X connection's descriptor, -1 when SDL does not run on X11 (or has no window yet).
  int XConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (FXConnection < 0 && !FSurfaces.empty()) {
      SDL_SysWMinfo info;
      SDL_VERSION(&info.version);
      if (SDL_GetWindowWMInfo(FSurfaces.begin()->second.Window, &info) &&
          info.subsystem == SDL_SYSWM_X11)
        FXConnection = ConnectionNumber(info.info.x11.display);
    }
#endif
    return FXConnection;
  }

  // Waits for input on X11 without SDL_WaitEvent: while SDL waits, every event it queues sends
  // a wake-up message to one of our windows over a second X connection. When that window is
  // destroyed before the server has read the message (closing right after the popup was used),
  // the server answers BadWindow on that connection and Xlib ends the program with status 1.
  // The caller has just drained SDL's queue, so Xlib holds no unread events here.
  bool WaitEvent(SDL_Event& e, int timeoutMs) {
    const int x = XConnection();
    if (x < 0 && LoopSource()) {
      // No descriptor to wait on with the source: short waits on SDL's queue instead.
      std::vector<pollfd> none;
      PollWithSource(none, 0);
      const int slice = timeoutMs < 0 || timeoutMs > 10 ? 10 : timeoutMs;
      return SDL_WaitEventTimeout(&e, slice) != 0;
    }
    if (x < 0)
      return (timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs)) != 0;
    std::vector<pollfd> fds = {{x, POLLIN, 0}};
    if (FWakePipe[0] >= 0) fds.push_back({FWakePipe[0], POLLIN, 0});
    PollWithSource(fds, timeoutMs);
    if (fds.size() > 1 && (fds[1].revents & POLLIN)) {
      char buffer[64];
      while (read(FWakePipe[0], buffer, sizeof buffer) > 0) {
      }
    }
    return SDL_PollEvent(&e) != 0;
  }

  // 0 for windows that are not (or no longer) ours.
  TSurfaceId SurfaceOf(Uint32 windowId) const {
    auto it = FByWindowId.find(windowId);
    return it == FByWindowId.end() ? 0 : it->second;
  }

  // Event coordinates are relative to the window the event names; the toolkit wants screen
  // coordinates. While captured, SDL reports positions outside the window unclamped (negative or
  // past its size), so window position + event position holds everywhere on the screen. An
  // event naming no window of ours belongs to the window that took the capture.
  TPoint ToScreen(Uint32 windowId, int x, int y) {
    Surface* s = Find(SurfaceOf(windowId));
    if (!s && FCapturing) s = Find(FCaptureSurface);
    if (!s) return PointerPosition();
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(s->Window, &wx, &wy);
    // The client origin and the offset in it each in logical pixels, so that client
    // coordinates come out exact whatever the window's physical position.
    FLastPointer = {ScaleDown(wx, FScale) + ScaleDown(x, FScale),
                    ScaleDown(wy, FScale) + ScaleDown(y, FScale)};
    FHaveLastPointer = true;
    return FLastPointer;
  }

  void NotePointerSurface(Uint32 windowId) {
    if (const TSurfaceId id = SurfaceOf(windowId)) FPointerSurface = id;
  }

  static TMouseButton Button(Uint8 b) {
    return b == SDL_BUTTON_RIGHT ? mbRight : b == SDL_BUTTON_MIDDLE ? mbMiddle : mbLeft;
  }

  TSdlEventKind KindOf(const SDL_Event& e) const {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      return TSdlEventKind::FocusGained;
    if (e.type == SDL_KEYDOWN) {
      const std::uint16_t vk = VirtualKey(e.key.keysym.sym);
      if (vk == VK_MENU || vk == VK_SHIFT || vk == VK_CONTROL) return TSdlEventKind::ModifierDown;
    }
    return e.type == FWakeEvent ? TSdlEventKind::Wake : TSdlEventKind::Other;
  }

  bool Dispatch(TInputSink& sink, const SDL_Event& e) {
    if (FFocusKeys.Drop(KindOf(e), e.common.timestamp)) return false;
    switch (e.type) {
      case SDL_MOUSEMOTION:
        if (!SurfaceOf(e.motion.windowID) && !FCapturing) return false;
        NotePointerSurface(e.motion.windowID);
        sink.PointerMove(ToScreen(e.motion.windowID, e.motion.x, e.motion.y),
                         ShiftFromMod(SDL_GetModState()));
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
            e.button.button != SDL_BUTTON_MIDDLE)
          return false;
        NotePointerSurface(e.button.windowID);
        sink.PointerButton(ToScreen(e.button.windowID, e.button.x, e.button.y),
                           Button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                           ShiftFromMod(SDL_GetModState()));
        return true;
      case SDL_MOUSEWHEEL: {
        // One notch is 120, as the toolkit's wheel messages count it; x is positive to the right.
        const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        const int delta = e.wheel.y * 120 * flip, horizontal = e.wheel.x * 120 * flip;
        if (delta == 0 && horizontal == 0) return false;
        const TPoint p = ToScreen(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY);
        const TShiftState shift = ShiftFromMod(SDL_GetModState());
        if (delta != 0) sink.PointerWheel(p, delta, shift);
        if (horizontal != 0) sink.PointerHWheel(p, horizontal, shift);
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const std::uint16_t vk = VirtualKey(e.key.keysym.sym);
        if (vk == 0) return false;
        sink.Key(vk, e.type == SDL_KEYDOWN,
                 ShiftFromMod(static_cast<SDL_Keymod>(e.key.keysym.mod)));
        return true;
      }
      case SDL_TEXTINPUT:
        sink.Text(e.text.text);
        return true;
      case SDL_WINDOWEVENT: {
        const TSurfaceId id = SurfaceOf(e.window.windowID);
        if (id == 0) return false;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            sink.CloseRequested(id);
            return true;
          case SDL_WINDOWEVENT_EXPOSED:
            sink.Exposed(id);
            return true;
          case SDL_WINDOWEVENT_MOVED: {
            Surface* s = Find(id);
            const TPoint p{ScaleDown(e.window.data1, FScale), ScaleDown(e.window.data2, FScale)};
            // Our own SetWindowPosition comes back as a move; only real moves are news.
            if (!s || (p.X == s->Params.Bounds.Left && p.Y == s->Params.Bounds.Top)) return false;
            s->Params.Bounds =
                Bounds(p.X, p.Y, s->Params.Bounds.Width(), s->Params.Bounds.Height());
            sink.Moved(id, p);
            return true;
          }
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // SDL ties its pointer grab to the window with the keyboard focus and drops it (an
            // XUngrabPointer, which also ends the press's implicit grab) whenever that focus
            // moves: mapping a no-activate popup lends the focus to it for a moment. Take the
            // grab again for the window that has the focus now, or moves outside our windows
            // stop arriving while the button is still held.
            if (FCapturing) SDL_CaptureMouse(SDL_TRUE);
            return false;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Surface* s = Find(id);
            const TSize size{e.window.data1 / FScale, e.window.data2 / FScale};
            if (s &&
                (size.cx != s->Params.Bounds.Width() || size.cy != s->Params.Bounds.Height())) {
              s->Params.Bounds =
                  Bounds(s->Params.Bounds.Left, s->Params.Bounds.Top, size.cx, size.cy);
              sink.Resized(id, size);
            }
            // The window surface is replaced on a size change; its old pixels are gone.
            sink.Exposed(id);
            return true;
          }
          default:
            return false;
        }
      }
      default:
        return false;
    }
  }

  std::map<TSurfaceId, Surface> FSurfaces;
  std::map<SDL_SystemCursor, SDL_Cursor*> FCursors;
  std::unordered_map<Uint32, TSurfaceId> FByWindowId;
  TSurfaceId FNextId = 1;
  SDL_Surface* FIcon = nullptr;
  Uint32 FWakeEvent = static_cast<Uint32>(-1);
  int FWakePipe[2] = {-1, -1};
  int FXConnection = -1;
  bool FCapturing = false;
  // Leaves out the modifier presses SDL replays when a window gains the focus.
  TSdlFocusKeys FFocusKeys;
  TSurfaceId FPointerSurface = 0;
  TSurfaceId FCaptureSurface = 0;
  TPoint FLastPointer;
  bool FHaveLastPointer = false;
  TFirstFrameTrace FFirstFrame;
  int FScale = 1;
  std::vector<Uint8> FRow;  // one converted row of a scaled present
  SDL_Window* FReportedFocus = nullptr;
  const TSdlModuleHost& FHost;
};

// SDL's X11 driver opens an input method at start-up, and Xlib's local one reads the locale's
// compose table: for a UTF-8 locale about 6000 lines, half of the instructions of our whole
// start-up. Xlib keeps the parsed table in a cache directory when it is given one (XCOMPOSECACHE,
// or ~/.compose-cache when that exists; never for root), and later starts map it in. Without
// either, ours goes under the user's cache directory; the compose keys work the same.
void UseComposeCache() {
  if (std::getenv("XCOMPOSECACHE") != nullptr || geteuid() == 0) return;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return;
  const std::string homeCache = std::string(home) + "/.compose-cache";
  if (access(homeCache.c_str(), F_OK) == 0) return;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const std::string base = (xdg != nullptr && *xdg == '/') ? xdg : std::string(home) + "/.cache";
  const std::string dir = base + "/tk-compose";
  // Each level may exist already; a directory that cannot be made leaves Xlib as it was.
  mkdir(base.c_str(), 0700);
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return;
  setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

std::unique_ptr<TBackend> CreateSdlBackend(const TSdlModuleHost& host, std::string& error) {
  // The toolkit decides what a close or a signal means; SDL must not turn them into quits.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The toolkit draws in software; a GPU renderer behind the window surface would only add an
  // OpenGL stack (on servers without a GPU: llvmpipe) to start-up time and memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool chosen = driver && *driver;
  const bool x11 = std::getenv("DISPLAY") != nullptr;
  const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (!chosen && !x11 && !wayland) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  // Only the drivers the environment names: SDL would otherwise go on to Wayland when X fails,
  // and the Wayland library complains on stderr about XDG_RUNTIME_DIR before we can say
  // anything.
  if (!chosen)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  if (x11) UseComposeCache();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    // SDL says only that its driver is not available; the user needs to know which display.
    std::string tried;
    if (chosen) tried = "SDL video driver \"" + std::string(driver) + "\"";
    if (!chosen && x11) tried = "display \"" + std::string(std::getenv("DISPLAY")) + "\"";
    if (!chosen && wayland)
      tried += (tried.empty() ? "" : " or ") + std::string("Wayland display \"") +
               std::getenv("WAYLAND_DISPLAY") + "\"";
    error = "cannot open " + tried + " (" + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  // SDL falls back to drivers that show nothing; only an explicit request may have those.
  const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && (current == "offscreen" || current == "dummy")) {
    error = "no display: SDL found only its '" + current + "' video driver";
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<TSdlBackend>(host);
}

}  // namespace

}  // namespace tk

extern "C" __attribute__((visibility("default"))) tk::TBackend* tk_create_sdl_backend(
    const tk::TSdlModuleHost* host, char* error, std::size_t errorSize) {
  std::string reason;
  if (auto backend = tk::CreateSdlBackend(*host, reason)) return backend.release();
  if (errorSize > 0) std::snprintf(error, errorSize, "%s", reason.c_str());
  return nullptr;
}

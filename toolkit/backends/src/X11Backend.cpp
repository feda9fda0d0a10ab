// The X11 backend: one X window per surface on a plain Xlib connection, the back buffer shown
// through an XImage (in shared memory with MIT-SHM when the server offers it), input translated
// to the toolkit's screen coordinates and virtual keys. Text comes through the input method,
// which the first key press opens (see X11InputMethod.h).

#include "tk/backends/X11Backend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BackendTrace.h"
#include "X11Clipboard.h"
#include "X11InputMethod.h"
#include "X11Keys.h"
#include "X11Pixels.h"
#include "X11Resources.h"
#include "tk/core/Utf8.h"
#include "tk/graphics/Bitmap.h"

namespace tk {

namespace {

// Errors of requests on windows that went away meanwhile (a focus request for a window the user
// just closed) are no reason to end the program, as Xlib's default handler would.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// How long a paste waits for the selection's owner, and for each part of a text sent in parts.
constexpr int kClipboardTimeoutMs = 1000;
// How long the end of a program waits for a clipboard manager to take the text it copied, from
// the last sign of progress (a request it made, a part it took).
constexpr int kClipboardManagerTimeoutMs = 1000;

struct TAtoms {
  Atom WmProtocols, WmDeleteWindow, NetWmName, NetWmPid, Utf8String, Clipboard, Targets, Text,
      Property, NetWmIcon, NetWmState, NetWmStateAbove, NetWmStateSkipTaskbar, NetWmWindowType,
      NetWmWindowTypeNormal, NetWmWindowTypePopupMenu, MotifWmHints, NetActiveWindow, TextUtf8,
      Incr, Multiple, AtomPair, ClipboardManager, SaveTargets;
};

TAtoms InternAtoms(Display* d) {
  const char* names[] = {"WM_PROTOCOLS",
                         "WM_DELETE_WINDOW",
                         "_NET_WM_NAME",
                         "_NET_WM_PID",
                         "UTF8_STRING",
                         "CLIPBOARD",
                         "TARGETS",
                         "TEXT",
                         "TK_SELECTION",
                         "_NET_WM_ICON",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_ABOVE",
                         "_NET_WM_STATE_SKIP_TASKBAR",
                         "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_NORMAL",
                         "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                         "_MOTIF_WM_HINTS",
                         "_NET_ACTIVE_WINDOW",
                         "text/plain;charset=utf-8",
                         "INCR",
                         "MULTIPLE",
                         "ATOM_PAIR",
                         "CLIPBOARD_MANAGER",
                         "SAVE_TARGETS"};
  constexpr int count = sizeof names / sizeof names[0];
  Atom atoms[count];
  // One round trip for all of them.
  XInternAtoms(d, const_cast<char**>(names), count, False, atoms);
  TAtoms a{};
  Atom* fields[] = {&a.WmProtocols,
                    &a.WmDeleteWindow,
                    &a.NetWmName,
                    &a.NetWmPid,
                    &a.Utf8String,
                    &a.Clipboard,
                    &a.Targets,
                    &a.Text,
                    &a.Property,
                    &a.NetWmIcon,
                    &a.NetWmState,
                    &a.NetWmStateAbove,
                    &a.NetWmStateSkipTaskbar,
                    &a.NetWmWindowType,
                    &a.NetWmWindowTypeNormal,
                    &a.NetWmWindowTypePopupMenu,
                    &a.MotifWmHints,
                    &a.NetActiveWindow,
                    &a.TextUtf8,
                    &a.Incr,
                    &a.Multiple,
                    &a.AtomPair,
                    &a.ClipboardManager,
                    &a.SaveTargets};
  for (int i = 0; i < count; ++i) *fields[i] = atoms[i];
  return a;
}

class TX11Backend final : public TBackend {
 public:
  explicit TX11Backend(Display* display) : FDisplay(display), FInputMethod(display) {
    XSetErrorHandler(IgnoreError);
    FScreen = DefaultScreen(display);
    FRoot = RootWindow(display, FScreen);
    FVisual = DefaultVisual(display, FScreen);
    FDepth = DefaultDepth(display, FScreen);
    FAtoms = InternAtoms(display);
    FMaxPropertyBytes = x11::MaxPropertyBytes(XMaxRequestSize(display));
    FScale = ChooseScale(x11::XftDpi(display));
    FLayout = {x11::ShiftOfMask(FVisual->red_mask), x11::ShiftOfMask(FVisual->green_mask),
               x11::ShiftOfMask(FVisual->blue_mask)};
    // Only 8-bit channels in 32-bit pixels are written directly; other visuals go through
    // XPutPixel.
    FDirectPixels = FVisual->c_class == TrueColor && FDepth >= 24 &&
                    FVisual->red_mask == (0xFFul << FLayout.RedShift) &&
                    FVisual->green_mask == (0xFFul << FLayout.GreenShift) &&
                    FVisual->blue_mask == (0xFFul << FLayout.BlueShift);
    int major = 0, minor = 0;
    Bool pixmaps = False;
    // Shared memory needs the server on this machine: a forwarded display (ssh -X,
    // "localhost:10") answers the query but fails every attach. TK_X11_NO_SHM=1 turns it off.
    const char* where = DisplayString(display);
    const bool local = where && (where[0] == ':' || std::strncmp(where, "unix:", 5) == 0);
    const char* noShm = std::getenv("TK_X11_NO_SHM");
    FShm = local && !(noShm && *noShm && std::strcmp(noShm, "0") != 0) &&
           XShmQueryVersion(display, &major, &minor, &pixmaps);
    // Held keys repeat as presses alone, not as release-press pairs.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    // The clipboard needs a window of its own that lives as long as the connection.
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    FClipboardWindow = XCreateWindow(display, FRoot, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                     CopyFromParent, CWEventMask, &attributes);
    if (pipe2(FWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) FWakePipe[0] = FWakePipe[1] = -1;
    if (const char* name = program_invocation_short_name) FProgramName = name;
  }

  ~TX11Backend() override {
    HandClipboardToManager();
    FInputMethod.reset();
    for (auto& [id, s] : FSurfaces) FreeSurface(s);
    FSurfaces.clear();
    for (auto& [shape, cursor] : FCursors) XFreeCursor(FDisplay, cursor);
    if (FGc) XFreeGC(FDisplay, FGc);
    XDestroyWindow(FDisplay, FClipboardWindow);
    XCloseDisplay(FDisplay);
    for (int fd : FWakePipe)
      if (fd >= 0) close(fd);
  }

  std::string Name() const override { return "x11"; }

  TSize ScreenSize() const override {
    return {DisplayWidth(FDisplay, FScreen) / FScale, DisplayHeight(FDisplay, FScreen) / FScale};
  }

  TSurfaceId CreateSurface(const TSurfaceParams& params) override {
    const TRect& b = params.Bounds;
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            FocusChangeMask | StructureNotifyMask;
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    // Popups and menus: no frame, placed exactly, never activated, with or without a window
    // manager.
    attributes.override_redirect = params.NoActivate ? True : False;
    attributes.cursor = CurrentCursor();
    const ::Window window = XCreateWindow(
        FDisplay, FRoot, b.Left * FScale, b.Top * FScale,
        static_cast<unsigned>(std::max(1, b.Width()) * FScale),
        static_cast<unsigned>(std::max(1, b.Height()) * FScale), 0, CopyFromParent, InputOutput,
        CopyFromParent, CWEventMask | CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWCursor,
        &attributes);
    const TSurfaceId id = FNextId++;
    Surface& s = FSurfaces[id];
    s.Window = window;
    s.Params = params;
    SetHints(s);
    SetTitleOf(window, params.Title);
    if (!FIcon.empty())
      XChangeProperty(FDisplay, window, FAtoms.NetWmIcon, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(FIcon.data()),
                      static_cast<int>(FIcon.size()));
    return id;
  }

  void DestroySurface(TSurfaceId surface) override {
    auto it = FSurfaces.find(surface);
    if (it == FSurfaces.end()) return;
    if (FReportedFocus == surface) FReportedFocus = 0;
    if (FFocus == surface) FFocus = 0;
    if (FPointerSurface == surface) FPointerSurface = 0;
    if (FPendingActivation == surface) FPendingActivation = 0;
    if (FCaptureSurface == surface && FCapturing) {
      XUngrabPointer(FDisplay, CurrentTime);
      FCaptureSurface = 0;
    }
    FreeSurface(it->second);
    FSurfaces.erase(it);
    XFlush(FDisplay);
  }

  void SetSurfaceBounds(TSurfaceId surface, const TRect& screenBounds) override {
    Surface* s = Find(surface);
    if (!s) return;
    const bool resized = screenBounds.Width() != s->Params.Bounds.Width() ||
                         screenBounds.Height() != s->Params.Bounds.Height();
    s->Params.Bounds = screenBounds;
    if (resized) SetSizeHints(*s);
    XMoveResizeWindow(FDisplay, s->Window, screenBounds.Left * FScale, screenBounds.Top * FScale,
                      static_cast<unsigned>(std::max(1, screenBounds.Width()) * FScale),
                      static_cast<unsigned>(std::max(1, screenBounds.Height()) * FScale));
    XFlush(FDisplay);
  }

  void SetSurfaceTitle(TSurfaceId surface, const std::string& title) override {
    if (Surface* s = Find(surface)) {
      SetTitleOf(s->Window, title);
      XFlush(FDisplay);
    }
  }

  void ShowSurface(TSurfaceId surface, bool visible) override {
    Surface* s = Find(surface);
    if (!s) return;
    if (visible) {
      XMapRaised(FDisplay, s->Window);
      // Without a window manager nobody else gives a new main window the keyboard.
      if (!s->Params.NoActivate) FPendingActivation = surface;
    } else {
      // A managed window is withdrawn, so that its manager forgets it (ICCCM 4.1.4).
      if (s->Params.NoActivate)
        XUnmapWindow(FDisplay, s->Window);
      else
        XWithdrawWindow(FDisplay, s->Window, FScreen);
      s->Mapped = false;
    }
    XFlush(FDisplay);
  }

  void RaiseSurface(TSurfaceId surface) override {
    Surface* s = Find(surface);
    if (!s) return;
    XRaiseWindow(FDisplay, s->Window);
    XFlush(FDisplay);
  }

  void ActivateSurface(TSurfaceId surface) override {
    Surface* s = Find(surface);
    if (!s || s->Params.NoActivate || FFocus == surface) return;
    XRaiseWindow(FDisplay, s->Window);
    if (s->Mapped) {
      FocusWindow(*s);
    } else {
      FPendingActivation = surface;
    }
    XFlush(FDisplay);
  }

  void Present(TSurfaceId surface, const TBitmap& backBuffer, const TRect& dirty) override {
    Surface* s = Find(surface);
    if (!s) return;
    const TRect r = Intersect(dirty, {0, 0, std::min(backBuffer.Width(), s->Params.Bounds.Width()),
                                      std::min(backBuffer.Height(), s->Params.Bounds.Height())});
    if (r.IsEmpty() || !EnsureImage(*s, backBuffer.Width(), backBuffer.Height())) return;
    CopyPixels(*s, backBuffer, r);
    if (s->Mapped) {
      PutImage(*s, {r.Left * FScale, r.Top * FScale, r.Right * FScale, r.Bottom * FScale});
      FFirstFrame.FrameShown();
    }
  }

  void SetIcon(const TBitmap& icon, std::span<const std::uint8_t> alpha) override {
    FIcon.clear();
    if (icon.Width() > 0 && icon.Height() > 0) {
      const std::size_t count = std::size_t(icon.Width()) * std::size_t(icon.Height());
      // _NET_WM_ICON: width, height, then ARGB rows, each value in a long (format 32).
      FIcon.reserve(count + 2);
      FIcon.push_back(icon.Width());
      FIcon.push_back(icon.Height());
      for (int y = 0; y < icon.Height(); ++y) {
        const std::uint32_t* src = icon.ScanLine(y);
        for (int x = 0; x < icon.Width(); ++x) {
          const std::size_t i = std::size_t(y) * std::size_t(icon.Width()) + std::size_t(x);
          const unsigned long a = alpha.size() == count ? alpha[i] : 255u;
          FIcon.push_back(static_cast<long>((a << 24) | (GetRValue(src[x]) << 16) |
                                            (GetGValue(src[x]) << 8) | GetBValue(src[x])));
        }
      }
    }
    for (auto& [id, s] : FSurfaces) {
      if (FIcon.empty())
        XDeleteProperty(FDisplay, s.Window, FAtoms.NetWmIcon);
      else
        XChangeProperty(FDisplay, s.Window, FAtoms.NetWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(FIcon.data()),
                        static_cast<int>(FIcon.size()));
    }
    XFlush(FDisplay);
  }

  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override {
    FClipboardText = text;
    XSetSelectionOwner(FDisplay, FAtoms.Clipboard, FClipboardWindow, FLastTime);
    FOwnsClipboard = XGetSelectionOwner(FDisplay, FAtoms.Clipboard) == FClipboardWindow;
  }

  // While the pointer is captured the last event's position is the truth (the query would cost
  // a round trip, and answers the same).
  TPoint PointerPosition() override {
    if (FCapturing && FHaveLastPointer) return FLastPointer;
    ::Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(FDisplay, FRoot, &root, &child, &x, &y, &wx, &wy, &mask);
    return {ScaleDown(x, FScale), ScaleDown(y, FScale)};
  }

  void SetPointerCapture(bool capture) override {
    if (capture == FCapturing) return;
    FCapturing = capture;
    if (!capture) {
      XUngrabPointer(FDisplay, CurrentTime);
      FCaptureSurface = 0;
      XFlush(FDisplay);
      return;
    }
    // The window that saw the last pointer event takes the grab; events over our other windows
    // still go to them (owner events), all carry screen positions.
    FCaptureSurface = FPointerSurface;
    Surface* s = Find(FCaptureSurface);
    if (!s) {
      if (FSurfaces.empty()) return;
      s = &FSurfaces.begin()->second;
    }
    XGrabPointer(FDisplay, s->Window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XFlush(FDisplay);
  }

  void SetCursor(TCursor cursor) override {
    if (cursor == FCursor) return;
    FCursor = cursor;
    const Cursor shape = CurrentCursor();
    for (auto& [id, s] : FSurfaces) XDefineCursor(FDisplay, s.Window, shape);
    XFlush(FDisplay);
  }

  std::uint64_t TickCount() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  }

  bool PumpEvents(TInputSink& sink, int timeoutMs) override {
    if (XPending(FDisplay) == 0 && timeoutMs != 0) {
      Wait(timeoutMs);
    } else if (LoopSource()) {
      // The source is served every turn, also when input kept the loop from waiting.
      std::vector<pollfd> none;
      PollWithSource(none, 0);
    }
    bool any = false;
    while (XPending(FDisplay) > 0) {
      XEvent e;
      XNextEvent(FDisplay, &e);
      if (FInputMethod && FInputMethod->Filter(e)) continue;
      any = Dispatch(sink, e) || any;
    }
    // Reported once the batch is done: focus that moves between two of our windows passes
    // through "none" in between.
    if (FFocus != FReportedFocus) {
      FReportedFocus = FFocus;
      sink.ActiveChanged(FFocus);
      any = true;
    }
    return any;
  }

  void Wake() override {
    if (FWakePipe[1] < 0) return;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = write(FWakePipe[1], &byte, 1);
  }

 private:
  struct Surface {
    ::Window Window = 0;
    TSurfaceParams Params;
    bool Mapped = false;
    XImage* Image = nullptr;
    XShmSegmentInfo Shm{};
    bool ShmImage = false;
  };

  Surface* Find(TSurfaceId id) {
    auto it = FSurfaces.find(id);
    return it == FSurfaces.end() ? nullptr : &it->second;
  }

  TSurfaceId SurfaceOf(::Window window) const {
    for (const auto& [id, s] : FSurfaces)
      if (s.Window == window) return id;
    return 0;
  }

  void FreeImage(Surface& s) {
    if (!s.Image) return;
    if (s.ShmImage) {
      XShmDetach(FDisplay, &s.Shm);
      XSync(FDisplay, False);
      shmdt(s.Shm.shmaddr);
    }
    XDestroyImage(s.Image);  // frees the pixels of a plain image
    s.Image = nullptr;
    s.ShmImage = false;
  }

  void FreeSurface(Surface& s) {
    if (FInputMethod) FInputMethod->Forget(s.Window);
    FreeImage(s);
    XDestroyWindow(FDisplay, s.Window);
  }

  // An image of the back buffer's size (scaled), in shared memory when the server offers it.
  bool EnsureImage(Surface& s, int width, int height) {
    const int w = std::max(1, width) * FScale, h = std::max(1, height) * FScale;
    if (s.Image && s.Image->width == w && s.Image->height == h) return true;
    FreeImage(s);
    if (FShm) {
      s.Image = XShmCreateImage(FDisplay, FVisual, static_cast<unsigned>(FDepth), ZPixmap, nullptr,
                                &s.Shm, static_cast<unsigned>(w), static_cast<unsigned>(h));
      if (s.Image) {
        const std::size_t bytes = std::size_t(s.Image->bytes_per_line) * std::size_t(h);
        s.Shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        void* address =
            s.Shm.shmid >= 0 ? shmat(s.Shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
        bool attached = false;
        if (address != reinterpret_cast<void*>(-1)) {
          s.Shm.shmaddr = s.Image->data = static_cast<char*>(address);
          s.Shm.readOnly = False;
          attached = XShmAttach(FDisplay, &s.Shm) != 0;
          // The segment goes away with its last user; marked now, so that no exit leaks it.
          XSync(FDisplay, False);
        }
        if (s.Shm.shmid >= 0) shmctl(s.Shm.shmid, IPC_RMID, nullptr);
        if (attached) {
          s.ShmImage = true;
          return true;
        }
        // A server on another machine cannot attach: plain images from now on.
        if (address != reinterpret_cast<void*>(-1)) shmdt(address);
        s.Image->data = nullptr;
        XDestroyImage(s.Image);
        s.Image = nullptr;
        FShm = false;
      }
    }
    const int pad = FDepth > 16 ? 32 : FDepth > 8 ? 16 : 8;
    s.Image = XCreateImage(FDisplay, FVisual, static_cast<unsigned>(FDepth), ZPixmap, 0, nullptr,
                           static_cast<unsigned>(w), static_cast<unsigned>(h), pad, 0);
    if (!s.Image) return false;
    s.Image->data =
        static_cast<char*>(std::calloc(std::size_t(s.Image->bytes_per_line) * std::size_t(h), 1));
    if (!s.Image->data) {
      XDestroyImage(s.Image);
      s.Image = nullptr;
      return false;
    }
    return true;
  }

  unsigned long PixelOf(std::uint32_t c) const {
    return (static_cast<unsigned long>(GetRValue(c)) << FLayout.RedShift) |
           (static_cast<unsigned long>(GetGValue(c)) << FLayout.GreenShift) |
           (static_cast<unsigned long>(GetBValue(c)) << FLayout.BlueShift);
  }

  // The rectangle `r` (back-buffer pixels) into the image, each pixel as a FScale x FScale
  // block (nearest neighbour: the classic pixels stay crisp).
  void CopyPixels(Surface& s, const TBitmap& backBuffer, const TRect& r) {
    XImage* image = s.Image;
    const std::uint32_t* bits = backBuffer.Bits();
    const bool direct = FDirectPixels && image->bits_per_pixel == 32 &&
                        image->byte_order == ImageByteOrder(FDisplay);
    const std::size_t rowBytes = std::size_t(r.Width()) * std::size_t(FScale) * 4;
    for (int y = r.Top; y < r.Bottom; ++y) {
      const std::uint32_t* src = bits + std::ptrdiff_t(y) * backBuffer.Width() + r.Left;
      const int first = y * FScale;
      if (!direct) {
        for (int k = 0; k < FScale; ++k)
          for (int x = 0; x < r.Width(); ++x)
            for (int j = 0; j < FScale; ++j)
              XPutPixel(image, (r.Left + x) * FScale + j, first + k, PixelOf(src[x]));
        continue;
      }
      auto row = [&](int n) {
        return reinterpret_cast<std::uint32_t*>(image->data +
                                                std::ptrdiff_t(n) * image->bytes_per_line) +
               r.Left * FScale;
      };
      x11::ConvertRow(src, r.Width(), row(first), FLayout, FScale);
      for (int k = 1; k < FScale; ++k) std::memcpy(row(first + k), row(first), rowBytes);
    }
  }

  // Shows the image's rectangle `r` (window pixels).
  void PutImage(Surface& s, const TRect& r) {
    if (!s.Image) return;
    const TRect c = Intersect(r, {0, 0, s.Image->width, s.Image->height});
    if (c.IsEmpty()) return;
    if (!FGc) FGc = XCreateGC(FDisplay, s.Window, 0, nullptr);
    if (s.ShmImage) {
      XShmPutImage(FDisplay, s.Window, FGc, s.Image, c.Left, c.Top, c.Left, c.Top,
                   static_cast<unsigned>(c.Width()), static_cast<unsigned>(c.Height()), False);
      // The server reads the shared pixels after the request: the next write must wait for it.
      XSync(FDisplay, False);
    } else {
      XPutImage(FDisplay, s.Window, FGc, s.Image, c.Left, c.Top, c.Left, c.Top,
                static_cast<unsigned>(c.Width()), static_cast<unsigned>(c.Height()));
      XFlush(FDisplay);
    }
  }

  void SetTitleOf(::Window window, const std::string& title) {
    const std::string latin1 = x11::Utf8ToLatin1(title);
    XStoreName(FDisplay, window, latin1.c_str());
    XChangeProperty(FDisplay, window, FAtoms.NetWmName, FAtoms.Utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
  }

  void SetSizeHints(const Surface& s) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    const int w = std::max(1, s.Params.Bounds.Width()) * FScale;
    const int h = std::max(1, s.Params.Bounds.Height()) * FScale;
    hints->x = s.Params.Bounds.Left * FScale;
    hints->y = s.Params.Bounds.Top * FScale;
    hints->width = w;
    hints->height = h;
    // A window placed by the system carries no position hint (with one, window managers put
    // every instance at the same spot). The position given is the client area's.
    hints->flags = PSize | PWinGravity | (s.Params.PlacedBySystem ? 0 : (USPosition | PPosition));
    hints->win_gravity = StaticGravity;
    if (!s.Params.Resizable) {
      hints->flags |= PMinSize | PMaxSize;
      hints->min_width = hints->max_width = w;
      hints->min_height = hints->max_height = h;
    }
    XSetWMNormalHints(FDisplay, s.Window, hints);
    XFree(hints);
  }

  void SetHints(const Surface& s) {
    const TSurfaceParams& p = s.Params;
    SetSizeHints(s);
    XWMHints wm{};
    wm.flags = InputHint | StateHint;
    wm.input = p.NoActivate ? False : True;
    wm.initial_state = NormalState;
    XSetWMHints(FDisplay, s.Window, &wm);
    std::string name = FProgramName, className = FProgramName;
    if (!className.empty()) className[0] = static_cast<char>(std::toupper(className[0]));
    XClassHint classHint{name.data(), className.data()};
    XSetClassHint(FDisplay, s.Window, &classHint);
    Atom protocols[] = {FAtoms.WmDeleteWindow};
    XSetWMProtocols(FDisplay, s.Window, protocols, 1);
    const long pid = getpid();
    XChangeProperty(FDisplay, s.Window, FAtoms.NetWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const Atom type = p.NoActivate ? FAtoms.NetWmWindowTypePopupMenu : FAtoms.NetWmWindowTypeNormal;
    XChangeProperty(FDisplay, s.Window, FAtoms.NetWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    std::vector<Atom> state;
    if (p.TopMost) state.push_back(FAtoms.NetWmStateAbove);
    if (p.NoActivate) state.push_back(FAtoms.NetWmStateSkipTaskbar);
    if (!state.empty())
      XChangeProperty(FDisplay, s.Window, FAtoms.NetWmState, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(state.data()),
                      static_cast<int>(state.size()));
    if (!p.Decorated) {
      // Motif hints: flags (decorations given), functions, decorations (none).
      const long motif[5] = {2, 0, 0, 0, 0};
      XChangeProperty(FDisplay, s.Window, FAtoms.MotifWmHints, FAtoms.MotifWmHints, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
    }
    // Transient only where meant: a popup is kept above the window it belongs to.
    if (const Surface* owner = p.Owner ? Find(p.Owner) : nullptr)
      XSetTransientForHint(FDisplay, s.Window, owner->Window);
  }

  void FocusWindow(const Surface& s) {
    // A window manager is asked (it may refuse to steal the focus); the request itself works
    // without one.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = s.Window;
    e.xclient.message_type = FAtoms.NetActiveWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // from an application
    e.xclient.data.l[1] = static_cast<long>(FLastTime);
    XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSetInputFocus(FDisplay, s.Window, RevertToParent, CurrentTime);
  }

  // The font cursor for the current shape; crNone is an empty one.
  Cursor CurrentCursor() {
    if (FCursor == crDefault || FCursor == crArrow) return None;  // the parent's (the arrow)
    auto it = FCursors.find(FCursor);
    if (it != FCursors.end()) return it->second;
    Cursor created = None;
    if (FCursor == crNone) {
      const char empty[1] = {0};
      Pixmap pixmap = XCreateBitmapFromData(FDisplay, FRoot, empty, 1, 1);
      XColor black{};
      created = XCreatePixmapCursor(FDisplay, pixmap, pixmap, &black, &black, 0, 0);
      XFreePixmap(FDisplay, pixmap);
    } else {
      created = XCreateFontCursor(FDisplay, FontCursorShape(FCursor));
    }
    FCursors.emplace(FCursor, created);
    return created;
  }

  static unsigned FontCursorShape(TCursor cursor) {
    switch (cursor) {
      case crIBeam:
        return XC_xterm;
      case crCross:
        return XC_crosshair;
      case crSizeNESW:
        return XC_bottom_left_corner;
      case crSizeNWSE:
        return XC_bottom_right_corner;
      case crSizeNS:
      case crVSplit:
        return XC_sb_v_double_arrow;
      case crSizeWE:
      case crHSplit:
        return XC_sb_h_double_arrow;
      case crSizeAll:
      case crDrag:
      case crMultiDrag:
        return XC_fleur;
      case crHourGlass:
      case crSQLWait:
      case crAppStart:
        return XC_watch;
      case crNo:
      case crNoDrop:
        return XC_X_cursor;
      case crHandPoint:
        return XC_hand2;
      case crUpArrow:
        return XC_sb_up_arrow;
      case crHelp:
        return XC_question_arrow;
      default:
        return XC_left_ptr;
    }
  }

  // Waits for the connection, the wake pipe and the loop source.
  void Wait(int timeoutMs) {
    std::vector<pollfd> fds = {{ConnectionNumber(FDisplay), POLLIN, 0}};
    if (FWakePipe[0] >= 0) fds.push_back({FWakePipe[0], POLLIN, 0});
    PollWithSource(fds, timeoutMs);
    if (fds.size() > 1 && (fds[1].revents & POLLIN)) {
      char buffer[64];
      while (read(FWakePipe[0], buffer, sizeof buffer) > 0) {
      }
    }
  }

  TPoint NotePointer(::Window window, int xRoot, int yRoot) {
    if (const TSurfaceId id = SurfaceOf(window)) FPointerSurface = id;
    FLastPointer = {ScaleDown(xRoot, FScale), ScaleDown(yRoot, FScale)};
    FHaveLastPointer = true;
    return FLastPointer;
  }

  bool Dispatch(TInputSink& sink, XEvent& e);
  // The clipboard's part of the event stream (requests for our text, parts taken, requestors
  // gone); false for events it has nothing to do with.
  bool ServeClipboard(const XEvent& e);
  // Writes our text as `target` into the requestor's `property`, in parts when large.
  bool ConvertFor(::Window requestor, Atom target, Atom property);
  bool AnswerMultiple(::Window requestor, Atom property);
  void SendNextPart(::Window requestor, Atom property);
  // Asks a clipboard manager, if one runs, to keep the text we own after the program ends.
  void HandClipboardToManager();
  // The owner's answer to a paste as `target`: its bytes (parts joined) and type.
  bool RequestClipboard(Atom target, std::string& data, Atom& type, int& format);
  bool ReadIncr(std::string& data, Atom& type, int& format);
  bool WaitForEvent(int type, XEvent& e, std::uint64_t deadline);
  bool DispatchKey(TInputSink& sink, XKeyEvent& e);
  bool DispatchConfigure(TInputSink& sink, const XConfigureEvent& e);
  void AnswerSelectionRequest(const XSelectionRequestEvent& request);

  Display* FDisplay;
  int FScreen = 0;
  ::Window FRoot = 0;
  Visual* FVisual = nullptr;
  int FDepth = 24;
  TAtoms FAtoms{};
  int FScale = 1;
  x11::TPixelLayout FLayout;
  bool FDirectPixels = false;
  bool FShm = false;
  GC FGc = nullptr;
  std::map<TSurfaceId, Surface> FSurfaces;
  TSurfaceId FNextId = 1;
  std::string FProgramName = "tk";
  std::vector<long> FIcon;
  TCursor FCursor = crDefault;
  std::map<TCursor, Cursor> FCursors;
  ::Window FClipboardWindow = 0;
  std::string FClipboardText;
  bool FOwnsClipboard = false;
  std::size_t FMaxPropertyBytes = 0;
  // Texts being sent in parts, by requestor window and property.
  struct IncrSend {
    ::Window Requestor;
    Atom Property;
    Atom Type;
    x11::TIncrSender Sender;
  };
  std::vector<IncrSend> FIncrSends;
  Time FLastTime = CurrentTime;
  int FWakePipe[2] = {-1, -1};
  bool FCapturing = false;
  TSurfaceId FPointerSurface = 0;
  TSurfaceId FCaptureSurface = 0;
  TPoint FLastPointer;
  bool FHaveLastPointer = false;
  TSurfaceId FFocus = 0;
  TSurfaceId FReportedFocus = 0;
  TSurfaceId FPendingActivation = 0;
  TFirstFrameTrace FFirstFrame;
  // Destroyed first, before the windows its contexts belong to and the display.
  std::optional<x11::TInputMethod> FInputMethod;
};

bool TX11Backend::Dispatch(TInputSink& sink, XEvent& e) {
  switch (e.type) {
    case MotionNotify: {
      FLastTime = e.xmotion.time;
      // Of a run of hover moves only the newest matters. Moves with a button held are each
      // delivered: a drag selects or sweeps through every position it passed.
      const unsigned buttons = Button1Mask | Button2Mask | Button3Mask;
      while (!(e.xmotion.state & buttons) && XEventsQueued(FDisplay, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(FDisplay, &next);
        if (next.type != MotionNotify || next.xmotion.window != e.xmotion.window ||
            (next.xmotion.state & buttons))
          break;
        XNextEvent(FDisplay, &e);
      }
      if (!SurfaceOf(e.xmotion.window) && !FCapturing) return false;
      sink.PointerMove(NotePointer(e.xmotion.window, e.xmotion.x_root, e.xmotion.y_root),
                       x11::ShiftOf(e.xmotion.state));
      return true;
    }
    case ButtonPress:
    case ButtonRelease: {
      FLastTime = e.xbutton.time;
      const bool down = e.type == ButtonPress;
      const TPoint p = NotePointer(e.xbutton.window, e.xbutton.x_root, e.xbutton.y_root);
      const TShiftState shift = x11::ShiftOf(e.xbutton.state);
      switch (e.xbutton.button) {
        case Button1:
          sink.PointerButton(p, mbLeft, down, shift);
          return true;
        case Button2:
          sink.PointerButton(p, mbMiddle, down, shift);
          return true;
        case Button3:
          sink.PointerButton(p, mbRight, down, shift);
          return true;
        case Button4:
        case Button5:
          // One notch is 120, as the toolkit's wheel messages count it; 4 turns it away from
          // the user. The release of a wheel "button" says nothing new.
          if (!down) return false;
          sink.PointerWheel(p, e.xbutton.button == Button4 ? 120 : -120, shift);
          return true;
        case 6:
        case 7:
          // The horizontal wheel (or a tilted vertical one): 6 turns it to the left.
          if (!down) return false;
          sink.PointerHWheel(p, e.xbutton.button == 6 ? -120 : 120, shift);
          return true;
        default:
          // Extra buttons (back, forward): no message of ours.
          return false;
      }
    }
    case KeyPress:
    case KeyRelease:
      return DispatchKey(sink, e.xkey);
    case Expose: {
      const TSurfaceId id = SurfaceOf(e.xexpose.window);
      if (!id) return false;
      Surface* s = Find(id);
      // The image holds what the window showed: put back the part that was lost. Before the
      // first present the toolkit is asked for it.
      if (s->Image) {
        PutImage(*s, Bounds(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height));
        FFirstFrame.FrameShown();
        return false;
      }
      if (e.xexpose.count == 0) sink.Exposed(id);
      return e.xexpose.count == 0;
    }
    case MapNotify: {
      const TSurfaceId id = SurfaceOf(e.xmap.window);
      Surface* s = Find(id);
      if (!s) return false;
      s->Mapped = true;
      if (FPendingActivation == id) {
        FPendingActivation = 0;
        FocusWindow(*s);
      }
      return false;
    }
    case UnmapNotify:
      if (Surface* s = Find(SurfaceOf(e.xunmap.window))) s->Mapped = false;
      return false;
    case ConfigureNotify:
      return DispatchConfigure(sink, e.xconfigure);
    case FocusIn: {
      // Focus moves made by grabs (a window manager's key bindings) and pointer-root focus are
      // no change of the active window.
      if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab ||
          e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyInferior)
        return false;
      if (const TSurfaceId id = SurfaceOf(e.xfocus.window)) {
        FFocus = id;
        if (FInputMethod) FInputMethod->FocusChanged(e.xfocus.window, true);
      }
      return false;
    }
    case FocusOut: {
      if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab ||
          e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyInferior)
        return false;
      if (FInputMethod) FInputMethod->FocusChanged(e.xfocus.window, false);
      if (SurfaceOf(e.xfocus.window) == FFocus) FFocus = 0;
      return false;
    }
    case EnterNotify: {
      FLastTime = e.xcrossing.time;
      // A window shown under a pointer at rest learns where the pointer is. Leaving says nothing
      // new: the moves beyond arrive as moves (captured) or not at all. Crossings made by grabs
      // move nothing.
      // With a button held the moves themselves tell.
      if (e.xcrossing.mode != NotifyNormal || !SurfaceOf(e.xcrossing.window) ||
          (e.xcrossing.state & (Button1Mask | Button2Mask | Button3Mask)))
        return false;
      sink.PointerMove(NotePointer(e.xcrossing.window, e.xcrossing.x_root, e.xcrossing.y_root),
                       x11::ShiftOf(e.xcrossing.state));
      return true;
    }
    case ClientMessage: {
      const TSurfaceId id = SurfaceOf(e.xclient.window);
      if (id && e.xclient.message_type == FAtoms.WmProtocols && e.xclient.format == 32 &&
          static_cast<Atom>(e.xclient.data.l[0]) == FAtoms.WmDeleteWindow) {
        sink.CloseRequested(id);
        return true;
      }
      return false;
    }
    default:
      ServeClipboard(e);
      return false;
  }
}

bool TX11Backend::DispatchKey(TInputSink& sink, XKeyEvent& e) {
  FLastTime = e.time;
  const bool down = e.type == KeyPress;
  char buffer[32];
  KeySym shifted = NoSymbol;
  XLookupString(&e, buffer, sizeof buffer, &shifted, nullptr);
  const KeySym base = XLookupKeysym(&e, 0);
  const TShiftState shift = x11::ShiftOf(e.state);
  bool any = false;
  if (const std::uint16_t vk = x11::VirtualKeyOf(shifted, base)) {
    sink.Key(vk, down, shift);
    any = true;
  }
  // Ctrl with a key is a command, not text.
  if (down && !(e.state & ControlMask)) {
    // The input method's text, else (no method in this locale) the keysym's character.
    const std::optional<std::string> looked =
        FInputMethod ? FInputMethod->Text(e) : std::optional<std::string>();
    const char32_t c = looked ? 0 : x11::CharacterOf(shifted);
    const std::string text = looked ? x11::TypedText(*looked) : c ? utf8::Encode(c) : "";
    if (!text.empty()) {
      sink.Text(text);
      any = true;
    }
  }
  return any;
}

bool TX11Backend::DispatchConfigure(TInputSink& sink, const XConfigureEvent& e) {
  const TSurfaceId id = SurfaceOf(e.window);
  Surface* s = Find(id);
  if (!s) return false;
  // Under a window manager the event's position is relative to its frame; the client area's
  // position on the screen is asked for.
  int x = e.x, y = e.y;
  if (!e.send_event && !e.override_redirect) {
    ::Window child = 0;
    XTranslateCoordinates(FDisplay, e.window, FRoot, 0, 0, &x, &y, &child);
  }
  bool any = false;
  const TPoint p{ScaleDown(x, FScale), ScaleDown(y, FScale)};
  const TSize size{e.width / FScale, e.height / FScale};
  const TRect& b = s->Params.Bounds;
  if (p.X != b.Left || p.Y != b.Top) {
    s->Params.Bounds = Bounds(p.X, p.Y, b.Width(), b.Height());
    sink.Moved(id, p);
    any = true;
  }
  s = Find(id);  // the handler may have destroyed the surface
  if (s && (size.cx != s->Params.Bounds.Width() || size.cy != s->Params.Bounds.Height())) {
    s->Params.Bounds = Bounds(s->Params.Bounds.Left, s->Params.Bounds.Top, size.cx, size.cy);
    sink.Resized(id, size);
    any = true;
  }
  return any;
}

bool TX11Backend::ServeClipboard(const XEvent& e) {
  switch (e.type) {
    case SelectionRequest:
      AnswerSelectionRequest(e.xselectionrequest);
      return true;
    case SelectionClear:
      if (e.xselectionclear.selection != FAtoms.Clipboard) return false;
      // Transfers under way keep the text they were given.
      FOwnsClipboard = false;
      FClipboardText.clear();
      return true;
    case PropertyNotify:
      // A requestor took a part (deleted the property): the next one follows.
      if (e.xproperty.state != PropertyDelete) return false;
      SendNextPart(e.xproperty.window, e.xproperty.atom);
      return true;
    case DestroyNotify: {
      const ::Window gone = e.xdestroywindow.window;
      const auto n =
          std::erase_if(FIncrSends, [gone](const IncrSend& t) { return t.Requestor == gone; });
      return n > 0;
    }
    default:
      return false;
  }
}

void TX11Backend::AnswerSelectionRequest(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  if (request.selection == FAtoms.Clipboard && FOwnsClipboard) {
    if (request.target == FAtoms.Multiple) {
      // MULTIPLE names its pairs in the property: without one there is nothing to answer.
      if (request.property != None && AnswerMultiple(request.requestor, request.property))
        reply.xselection.property = request.property;
    } else {
      // Old clients name no property: the target's name is used (ICCCM 2.2).
      const Atom property = request.property != None ? request.property : request.target;
      if (ConvertFor(request.requestor, request.target, property))
        reply.xselection.property = property;
    }
  }
  XSendEvent(FDisplay, request.requestor, False, NoEventMask, &reply);
  XFlush(FDisplay);
}

bool TX11Backend::ConvertFor(::Window requestor, Atom target, Atom property) {
  char* name = XGetAtomName(FDisplay, target);
  const x11::TClipboardReply kind = name ? x11::ReplyFor(name) : x11::TClipboardReply::Refuse;
  if (name) XFree(name);
  switch (kind) {
    case x11::TClipboardReply::Targets: {
      const Atom targets[] = {FAtoms.Targets,  FAtoms.Multiple, FAtoms.Utf8String,
                              FAtoms.TextUtf8, XA_STRING,       FAtoms.Text};
      XChangeProperty(FDisplay, requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(targets), std::size(targets));
      return true;
    }
    case x11::TClipboardReply::Utf8:
    case x11::TClipboardReply::Latin1: {
      const bool utf8 = kind == x11::TClipboardReply::Utf8;
      std::string data = utf8 ? FClipboardText : x11::Utf8ToLatin1(FClipboardText);
      const Atom type = utf8 ? target : XA_STRING;
      if (data.size() <= FMaxPropertyBytes) {
        XChangeProperty(FDisplay, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
        return true;
      }
      // Too large for one request: the property says INCR and the text's size; the parts follow
      // as the requestor deletes each (ICCCM 2.7.2). Its destruction ends the transfer.
      XSelectInput(FDisplay, requestor, PropertyChangeMask | StructureNotifyMask);
      const long size = static_cast<long>(data.size());
      XChangeProperty(FDisplay, requestor, property, FAtoms.Incr, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&size), 1);
      std::erase_if(FIncrSends, [&](const IncrSend& t) {
        return t.Requestor == requestor && t.Property == property;
      });
      FIncrSends.push_back(
          {requestor, property, type, x11::TIncrSender(std::move(data), FMaxPropertyBytes)});
      return true;
    }
    case x11::TClipboardReply::Multiple:  // not nested
    case x11::TClipboardReply::Refuse:
      break;
  }
  return false;
}

bool TX11Backend::AnswerMultiple(::Window requestor, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(FDisplay, requestor, property, 0, 0x1FFFFFFF, False, AnyPropertyType,
                         &type, &format, &count, &remaining, &data) != Success)
    return false;
  std::vector<Atom> pairs;
  if (data && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    pairs.assign(atoms, atoms + count - count % 2);
  }
  if (data) XFree(data);
  if (pairs.empty()) return false;
  // Each pair names a target and the property it goes into; a refused one is answered with None
  // in place of its property.
  for (std::size_t i = 0; i < pairs.size(); i += 2)
    if (pairs[i + 1] == None || !ConvertFor(requestor, pairs[i], pairs[i + 1])) pairs[i + 1] = None;
  XChangeProperty(FDisplay, requestor, property, FAtoms.AtomPair, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pairs.data()),
                  static_cast<int>(pairs.size()));
  return true;
}

void TX11Backend::SendNextPart(::Window requestor, Atom property) {
  auto it = std::find_if(FIncrSends.begin(), FIncrSends.end(), [&](const IncrSend& t) {
    return t.Requestor == requestor && t.Property == property;
  });
  if (it == FIncrSends.end()) return;
  const std::string_view part = it->Sender.Next();
  XChangeProperty(FDisplay, requestor, property, it->Type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(part.data()),
                  static_cast<int>(part.size()));
  if (it->Sender.Done()) {
    FIncrSends.erase(it);
    const bool more = std::any_of(FIncrSends.begin(), FIncrSends.end(),
                                  [&](const IncrSend& t) { return t.Requestor == requestor; });
    if (!more) XSelectInput(FDisplay, requestor, NoEventMask);
  }
  XFlush(FDisplay);
}

void TX11Backend::HandClipboardToManager() {
  if (!FOwnsClipboard || XGetSelectionOwner(FDisplay, FAtoms.ClipboardManager) == None) return;
  // The targets the manager should keep (freedesktop's clipboard manager convention); it asks
  // for them as MULTIPLE or one by one, and answers SAVE_TARGETS when it holds them.
  const Atom saved[] = {FAtoms.Utf8String, FAtoms.TextUtf8, XA_STRING};
  XChangeProperty(FDisplay, FClipboardWindow, FAtoms.Property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(saved), std::size(saved));
  XConvertSelection(FDisplay, FAtoms.ClipboardManager, FAtoms.SaveTargets, FAtoms.Property,
                    FClipboardWindow, FLastTime);
  XFlush(FDisplay);
  std::uint64_t deadline = TickCount() + kClipboardManagerTimeoutMs;
  for (;;) {
    while (XPending(FDisplay) > 0) {
      XEvent e;
      XNextEvent(FDisplay, &e);
      if (e.type == SelectionNotify && e.xselection.selection == FAtoms.ClipboardManager) return;
      // The program is ending: everything but the clipboard is left unread.
      if (ServeClipboard(e)) deadline = TickCount() + kClipboardManagerTimeoutMs;
    }
    const std::uint64_t now = TickCount();
    if (now >= deadline) return;
    pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(deadline - now));
  }
}

bool TX11Backend::WaitForEvent(int type, XEvent& e, std::uint64_t deadline) {
  // Only that event is taken from the queue; others wait there for the next pump.
  for (;;) {
    if (XCheckTypedWindowEvent(FDisplay, FClipboardWindow, type, &e)) return true;
    const std::uint64_t now = TickCount();
    if (now >= deadline) return false;
    pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(deadline - now));
  }
}

bool TX11Backend::RequestClipboard(Atom target, std::string& data, Atom& type, int& format) {
  XDeleteProperty(FDisplay, FClipboardWindow, FAtoms.Property);
  XConvertSelection(FDisplay, FAtoms.Clipboard, target, FAtoms.Property, FClipboardWindow,
                    FLastTime);
  XFlush(FDisplay);
  XEvent e;
  if (!WaitForEvent(SelectionNotify, e, TickCount() + kClipboardTimeoutMs)) return false;
  if (e.xselection.property == None) return false;
  unsigned long count = 0, remaining = 0;
  unsigned char* bytes = nullptr;
  if (XGetWindowProperty(FDisplay, FClipboardWindow, FAtoms.Property, 0, 0x1FFFFFFF, True,
                         AnyPropertyType, &type, &format, &count, &remaining, &bytes) != Success)
    return false;
  // Xlib hands 32-bit items as longs.
  const std::size_t item = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
  if (bytes) data.assign(reinterpret_cast<const char*>(bytes), count * item);
  if (bytes) XFree(bytes);
  // Deleting the INCR property asked for the first part.
  if (type == FAtoms.Incr) return ReadIncr(data, type, format);
  return type != None;
}

bool TX11Backend::ReadIncr(std::string& data, Atom& type, int& format) {
  data.clear();
  type = None;
  for (;;) {
    XEvent e;
    if (!WaitForEvent(PropertyNotify, e, TickCount() + kClipboardTimeoutMs)) return false;
    if (e.xproperty.atom != FAtoms.Property || e.xproperty.state != PropertyNewValue) continue;
    Atom partType = None;
    int partFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* bytes = nullptr;
    if (XGetWindowProperty(FDisplay, FClipboardWindow, FAtoms.Property, 0, 0x1FFFFFFF, True,
                           AnyPropertyType, &partType, &partFormat, &count, &remaining,
                           &bytes) != Success)
      return false;
    // A notice of a property already read (and deleted) finds none.
    if (partType == None) {
      if (bytes) XFree(bytes);
      continue;
    }
    if (bytes) {
      data.append(reinterpret_cast<const char*>(bytes), count);
      XFree(bytes);
    }
    type = partType;
    format = partFormat;
    // The empty part ends the transfer.
    if (count == 0) return true;
  }
}

std::string TX11Backend::ClipboardText() {
  if (FOwnsClipboard) return FClipboardText;
  if (XGetSelectionOwner(FDisplay, FAtoms.Clipboard) == None) return {};
  std::vector<Atom> candidates;
  std::string data;
  Atom type = None;
  int format = 0;
  if (RequestClipboard(FAtoms.Targets, data, type, format) && format == 32 && !data.empty()) {
    // The owner's own list decides; one round trip names them all.
    std::vector<Atom> offered(data.size() / sizeof(Atom));
    std::memcpy(offered.data(), data.data(), offered.size() * sizeof(Atom));
    std::vector<char*> names(offered.size(), nullptr);
    if (XGetAtomNames(FDisplay, offered.data(), static_cast<int>(offered.size()), names.data())) {
      const std::vector<std::string_view> views(names.begin(), names.end());
      const std::string_view chosen = x11::ChooseTarget(views);
      for (std::size_t i = 0; i < views.size(); ++i)
        if (views[i] == chosen) candidates.push_back(offered[i]);
    }
    for (char* name : names)
      if (name) XFree(name);
    if (candidates.empty()) return {};
  } else {
    // An owner without TARGETS: the text targets in our order.
    candidates = {FAtoms.Utf8String, XA_STRING};
  }
  for (const Atom target : candidates) {
    if (!RequestClipboard(target, data, type, format) || format != 8) continue;
    if (type == XA_STRING) return x11::Latin1ToUtf8(data);
    if (type == FAtoms.Utf8String || type == FAtoms.TextUtf8) return utf8::Sanitize(data);
  }
  return {};
}

}  // namespace

std::unique_ptr<TBackend> CreateX11Backend(std::string& error) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    error = "no display (DISPLAY is not set)";
    return nullptr;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    error = "cannot open display \"" + std::string(name) + "\"";
    return nullptr;
  }
  return std::make_unique<TX11Backend>(display);
}

}  // namespace tk

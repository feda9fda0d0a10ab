#include "X11InputMethod.h"

#include <X11/Xlocale.h>
#include <X11/Xutil.h>

#include <clocale>

namespace tk::x11 {

namespace {

// An input method server that goes away takes its method with it: the method is forgotten and
// keys type their keysyms' characters from then on.
void MethodDestroyed(XIM, XPointer client, XPointer) {
  auto* im = reinterpret_cast<XIM*>(client);
  *im = nullptr;
}

}  // namespace

TInputMethod::~TInputMethod() {
  // A method its server took away took its contexts with it.
  if (!FIm) return;
  for (auto& [window, ic] : FContexts) XDestroyIC(ic);
  XCloseIM(FIm);
}

void TInputMethod::Open() {
  FTried = true;
  // Xlib takes the locale of the process, which the toolkit leaves at "C": the user's is set
  // for the opening only (the method keeps its own), so the rest of the program is unchanged.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current ? current : "C";
  if (std::setlocale(LC_CTYPE, "") && XSupportsLocale()) {
    // The user's modifiers (XMODIFIERS names an input method server); without that server, the
    // locale's built-in method still composes dead keys and Compose sequences.
    XSetLocaleModifiers("");
    FIm = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
    if (!FIm) {
      XSetLocaleModifiers("@im=none");
      FIm = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
    }
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  if (!FIm) return;
  XIMCallback destroyed{reinterpret_cast<XPointer>(&FIm), MethodDestroyed};
  XSetIMValues(FIm, XNDestroyCallback, &destroyed, nullptr);
}

XIC TInputMethod::ContextOf(::Window window) {
  if (!FIm) return nullptr;
  auto it = FContexts.find(window);
  if (it != FContexts.end()) return it->second;
  // Neither preedit nor status drawn by us: the method composes out of sight and hands over the
  // finished text, which every method offers.
  XIC ic = XCreateIC(FIm, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                     window, XNFocusWindow, window, nullptr);
  if (!ic) return nullptr;
  // A method server may need more of the window's events than the keys it already selects.
  unsigned long wanted = 0;
  XWindowAttributes attributes;
  if (!XGetICValues(ic, XNFilterEvents, &wanted, nullptr) && wanted &&
      XGetWindowAttributes(FDisplay, window, &attributes) &&
      (attributes.your_event_mask & static_cast<long>(wanted)) != static_cast<long>(wanted))
    XSelectInput(FDisplay, window, attributes.your_event_mask | static_cast<long>(wanted));
  FContexts.emplace(window, ic);
  if (window == FFocus) XSetICFocus(ic);
  return ic;
}

bool TInputMethod::Filter(XEvent& e) {
  if (e.type == KeyPress && !FTried) {
    Open();
    // The key lands where the keyboard focus is, whatever focus events said before.
    FFocus = e.xkey.window;
  }
  if (!FIm) return false;
  if (e.type == KeyPress || e.type == KeyRelease) ContextOf(e.xkey.window);
  return XFilterEvent(&e, None) == True;
}

void TInputMethod::FocusChanged(::Window window, bool in) {
  if (in) {
    FFocus = window;
  } else if (FFocus == window) {
    FFocus = 0;
  }
  if (!FIm) return;
  auto it = FContexts.find(window);
  if (it == FContexts.end()) return;
  if (in)
    XSetICFocus(it->second);
  else
    XUnsetICFocus(it->second);
}

void TInputMethod::Forget(::Window window) {
  auto it = FContexts.find(window);
  if (it == FContexts.end()) return;
  if (FIm) XDestroyIC(it->second);
  FContexts.erase(it);
  if (FFocus == window) FFocus = 0;
}

std::optional<std::string> TInputMethod::Text(XKeyEvent& e) {
  XIC ic = ContextOf(e.window);
  if (!ic || e.type != KeyPress) return std::nullopt;
  char buffer[64];
  KeySym keysym = NoSymbol;
  Status status = 0;
  int length = Xutf8LookupString(ic, &e, buffer, sizeof buffer, &keysym, &status);
  if (status == XBufferOverflow && length > 0) {
    // A long commit from an input method server: asked again with room for all of it.
    std::string text(static_cast<std::size_t>(length), '\0');
    length = Xutf8LookupString(ic, &e, text.data(), length, &keysym, &status);
    text.resize(status == XLookupChars || status == XLookupBoth ? std::size_t(length) : 0);
    return text;
  }
  if (status != XLookupChars && status != XLookupBoth) return std::string();
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace tk::x11

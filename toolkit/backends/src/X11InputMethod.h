#pragma once
// The X11 backend's input method: dead keys, Compose sequences and input method servers turned
// into text. Opening one costs more than the rest of a program's start-up, so it is opened at the
// first key press, not before: a program that is only looked at never pays for it.

#include <X11/Xlib.h>

#include <map>
#include <optional>
#include <string>

namespace tk::x11 {

class TInputMethod {
 public:
  explicit TInputMethod(Display* display) : FDisplay(display) {}
  ~TInputMethod();
  TInputMethod(const TInputMethod&) = delete;
  TInputMethod& operator=(const TInputMethod&) = delete;

  // Call with every event before handling it; true when the method took it (a dead key's press,
  // a key of an unfinished sequence) and it goes no further. The first key press opens the method.
  bool Filter(XEvent& e);
  // The keyboard focus entered or left `window`.
  void FocusChanged(::Window window, bool in);
  // `window` is about to be destroyed: its input context goes first.
  void Forget(::Window window);
  // The text a key press typed, through the method (control characters included); nothing when
  // no method could be opened, and the caller types the keysym's character instead.
  std::optional<std::string> Text(XKeyEvent& e);
  // Whether the method has been opened (only the first key press opens it).
  bool IsOpen() const { return FIm != nullptr; }

 private:
  void Open();
  XIC ContextOf(::Window window);

  Display* FDisplay;
  bool FTried = false;
  XIM FIm = nullptr;
  std::map<::Window, XIC> FContexts;
  ::Window FFocus = 0;
};

}  // namespace tk::x11

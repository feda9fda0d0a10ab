// The X11 backend's input method on a real X server (a private Xvfb that run_x11_unit.sh starts;
// skipped elsewhere, as the tests change the server's keymap): opened by the first key press and no
// earlier event, and composing dead keys into text through the locale's own method.

#include <gtest/gtest.h>

// After GoogleTest: X.h defines None, a name GoogleTest uses.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "X11InputMethod.h"
#include "X11Keys.h"

namespace tk::x11 {
namespace {

class X11InputMethod : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* server = std::getenv("E2E_PRIVATE_X");
    if (!server || std::string(server) != "1") GTEST_SKIP() << "no private X server";
    // A loaded server may turn a connection away for a moment.
    for (int i = 0; i < 50 && !FDisplay; ++i) {
      FDisplay = XOpenDisplay(nullptr);
      if (!FDisplay) usleep(100000);
    }
    ASSERT_NE(FDisplay, nullptr);
    FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 0, 0, 10, 10, 0, 0, 0);
  }
  void TearDown() override {
    if (!FDisplay) return;
    FMethod.reset();
    XDestroyWindow(FDisplay, FWindow);
    XCloseDisplay(FDisplay);
  }

  XEvent Event(int type) {
    XEvent e{};
    e.xany.type = type;
    e.xany.display = FDisplay;
    e.xany.window = FWindow;
    return e;
  }

  // A key press of the key that types `keysym` (placed on a spare key when the keymap lacks it).
  XEvent Press(KeySym keysym) {
    KeyCode code = XKeysymToKeycode(FDisplay, keysym);
    if (code == 0) {
      int low = 0, high = 0;
      XDisplayKeycodes(FDisplay, &low, &high);
      code = static_cast<KeyCode>(high - FSpare++);
      XChangeKeyboardMapping(FDisplay, code, 1, &keysym, 1);
      XSync(FDisplay, False);
      // The new mapping reaches this connection's keysym tables by its MappingNotify.
      XEvent mapping;
      while (!XCheckTypedEvent(FDisplay, MappingNotify, &mapping)) XSync(FDisplay, False);
      XRefreshKeyboardMapping(&mapping.xmapping);
    }
    XEvent e = Event(KeyPress);
    e.xkey.root = DefaultRootWindow(FDisplay);
    e.xkey.keycode = code;
    e.xkey.same_screen = True;
    e.xkey.time = ++FTime;
    return e;
  }

  // What a key press types: filtered first, as the backend does; a finished sequence comes back
  // from the method as an event of its own.
  std::string Type(KeySym keysym) {
    XEvent e = Press(keysym);
    if (FMethod->Filter(e)) {
      if (!XCheckTypedWindowEvent(FDisplay, FWindow, KeyPress, &e)) return "";
      if (FMethod->Filter(e)) return "";
    }
    const std::optional<std::string> text = FMethod->Text(e.xkey);
    return text ? *text : "(no method)";
  }

  Display* FDisplay = nullptr;
  ::Window FWindow = 0;
  std::optional<TInputMethod> FMethod;
  int FSpare = 0;
  Time FTime = 1;
};

TEST_F(X11InputMethod, OpensAtTheFirstKeyPressAndNoEarlierEvent) {
  FMethod.emplace(FDisplay);
  // What a program's start shows the method: its window mapped, exposed and focused (the demo
  // focuses an edit at once), the pointer moving over it, a key released.
  for (const int type : {MapNotify, Expose, FocusIn, EnterNotify, MotionNotify, ButtonPress,
                         ButtonRelease, KeyRelease}) {
    XEvent e = Event(type);
    EXPECT_FALSE(FMethod->Filter(e));
    EXPECT_FALSE(FMethod->IsOpen()) << "after event type " << type;
  }
  FMethod->FocusChanged(FWindow, true);
  EXPECT_FALSE(FMethod->IsOpen());
  EXPECT_EQ(Type(XK_a), "a");
  EXPECT_TRUE(FMethod->IsOpen());
  // The user's locale served the opening only: the program's own is left as it was.
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

TEST_F(X11InputMethod, DeadKeysAndComposeSequencesTypeOneLetter) {
  FMethod.emplace(FDisplay);
  FMethod->FocusChanged(FWindow, true);
  EXPECT_EQ(Type(XK_dead_acute), "");
  EXPECT_EQ(Type(XK_e), "é");
  EXPECT_EQ(Type(XK_Multi_key), "");
  EXPECT_EQ(Type(XK_apostrophe), "");
  EXPECT_EQ(Type(XK_e), "é");
  EXPECT_EQ(Type(XK_dead_diaeresis), "");
  EXPECT_EQ(Type(XK_u), "ü");
  // Beyond Latin-1: the user's UTF-8 locale's table is the one read (the test runs in C.UTF-8;
  // the process's own locale stays "C", whose table stops at Latin-1).
  EXPECT_EQ(Type(XK_Multi_key), "");
  EXPECT_EQ(Type(XK_minus), "");
  EXPECT_EQ(Type(XK_minus), "");
  EXPECT_EQ(Type(XK_minus), "\u2014");
  // A key the dead key does not combine with ends the sequence; plain keys type themselves.
  EXPECT_EQ(Type(XK_x), "x");
  // Return types a control character the backend leaves to the key itself.
  EXPECT_EQ(TypedText(Type(XK_Return)), "");
}

TEST_F(X11InputMethod, AForgottenWindowGetsAContextAgain) {
  FMethod.emplace(FDisplay);
  EXPECT_EQ(Type(XK_b), "b");
  FMethod->Forget(FWindow);
  EXPECT_EQ(Type(XK_c), "c");
}

}  // namespace
}  // namespace tk::x11

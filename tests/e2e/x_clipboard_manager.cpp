// A clipboard manager for the end-to-end tests: owns CLIPBOARD_MANAGER; when a program asks it to
// save the clipboard (SAVE_TARGETS), fetches the text with MULTIPLE (as managers do), writes it to
// OUTPUT-FILE, answers the program and then owns CLIPBOARD itself, serving the saved text (as
// UTF8_STRING, texts up to one request) until it is killed. Prints "ready" once it owns the
// manager selection.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <fstream>
#include <string>

// Returns only on failure: 2 for a wrong argument count, 1 when the display cannot be opened or
// the manager selection cannot be taken; otherwise it loops until it is killed.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_clipboard_manager OUTPUT-FILE\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "x_clipboard_manager: cannot open the display\n");
    return 1;
  }
  auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
  const Atom manager = atom("CLIPBOARD_MANAGER"), clipboard = atom("CLIPBOARD"),
             saveTargets = atom("SAVE_TARGETS"), multiple = atom("MULTIPLE"),
             pairsProperty = atom("TKM_PAIRS"), textProperty = atom("TKM_TEXT"),
             atomPair = atom("ATOM_PAIR"), utf8 = atom("UTF8_STRING"), targets = atom("TARGETS");
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  // XSetSelectionOwner reports no failure itself, so ownership is confirmed by asking for the
  // owner afterwards.
  XSetSelectionOwner(d, manager, w, CurrentTime);
  if (XGetSelectionOwner(d, manager) != w) return 1;
  // Flushed at once because the test waits for this line while this program then blocks in
  // XNextEvent.
  std::printf("ready\n");
  std::fflush(stdout);
  // The pending SAVE_TARGETS request; a zero requestor means no save is under way, which the
  // SelectionNotify branch checks.
  XSelectionRequestEvent saving{};
  std::string saved;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == SelectionRequest) {
      const XSelectionRequestEvent& r = e.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r.requestor;
      reply.xselection.selection = r.selection;
      reply.xselection.target = r.target;
      reply.xselection.time = r.time;
      // None stays for every target not handled below, which refuses the request.
      reply.xselection.property = None;
      if (r.selection == manager && r.target == saveTargets) {
        // Answered once the text is here.
        saving = r;
        // The MULTIPLE pair list on this window asks the clipboard owner to convert UTF8_STRING
        // into TKM_TEXT here.
        const Atom pairs[] = {utf8, textProperty};
        XChangeProperty(d, w, pairsProperty, atomPair, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pairs), 2);
        XConvertSelection(d, clipboard, multiple, pairsProperty, w, r.time);
        // No reply yet: the program's SAVE_TARGETS request is answered in the SelectionNotify
        // branch once the conversion is done.
        continue;
      }
      // The saved text goes out as a single property write, empty until a save has succeeded.
      if (r.selection == clipboard && r.target == utf8) {
        XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(saved.data()),
                        static_cast<int>(saved.size()));
        reply.xselection.property = r.property;
      } else if (r.selection == clipboard && r.target == targets) {
        const Atom offered[] = {targets, utf8};
        XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        reply.xselection.property = r.property;
      }
      XSendEvent(d, r.requestor, False, NoEventMask, &reply);
      XFlush(d);
    } else if (e.type == SelectionNotify && e.xselection.target == multiple && saving.requestor) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, remaining = 0;
      unsigned char* data = nullptr;
      bool ok = false;
      // The owner put None in place of a property it could not fill.
      if (e.xselection.property != None &&
          XGetWindowProperty(d, w, pairsProperty, 0, 16, True, atomPair, &type, &format, &count,
                             &remaining, &data) == Success &&
          data && count == 2 && reinterpret_cast<Atom*>(data)[1] == textProperty) {
        XFree(data);
        data = nullptr;
        // The length is counted in 32-bit units, so this asks for the whole property, and True
        // deletes it after reading.
        if (XGetWindowProperty(d, w, textProperty, 0, 0x1FFFFFFF, True, AnyPropertyType, &type,
                               &format, &count, &remaining, &data) == Success &&
            type == utf8 && format == 8) {
          saved.assign(reinterpret_cast<const char*>(data), count);
          ok = true;
        }
      }
      if (data) XFree(data);
      // The output file is written on failure too, so the test can tell a refused save from no
      // save.
      std::ofstream(argv[1]) << (ok ? saved : std::string("(not saved)"));
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = saving.requestor;
      reply.xselection.selection = manager;
      reply.xselection.target = saveTargets;
      reply.xselection.time = saving.time;
      // A None property tells the program that saving failed.
      reply.xselection.property = ok ? saving.property : None;
      XSendEvent(d, saving.requestor, False, NoEventMask, &reply);
      // CLIPBOARD is taken over only when there is text to serve.
      if (ok) XSetSelectionOwner(d, clipboard, w, CurrentTime);
      XFlush(d);
      // Clearing the request lets a later SAVE_TARGETS start a new save.
      saving = {};
    }
  }
}

#pragma once
// Which modifier presses in SDL's queue are SDL's own replay of the keyboard state, not keys the
// user pressed. A window gaining the keyboard focus makes SDL (on X) post, right after the
// focus event, a press of every modifier the X server holds. Mapping a no-activate window (a
// dropped menu) lends it the focus for a moment, so Alt+F replays Alt while Alt is held: the
// Alt release that follows then looks like Alt pressed alone, the menu key, which closes the
// menu the F just opened. The replay is told apart by its place in the queue, directly after the
// focus event (SDL posts both while it handles the one X event), and by coming within
// kReplayMs of it: its time stamp is often later than the focus event's, as SDL asks the server
// for the key map between the two, but a press that directly follows a focus gain much later
// (the first key after a window opened) is the user's.

#include <cstdint>

namespace tk {

// What the filter needs to know of an SDL event.
enum class TSdlEventKind : std::uint8_t {
  FocusGained,   // a window of ours gained the keyboard focus
  ModifierDown,  // a press of Alt, Shift or Ctrl
  Wake,          // the loop's wake-up, which another thread may post at any moment
  Other,         // anything else: a release, another key, text, the pointer, a window event
};

class TSdlFocusKeys {
 public:
  // The longest a replayed press follows its focus event: the server's answer to one request,
  // also on a loaded machine.
  static constexpr std::uint32_t kReplayMs = 200;

  // Takes the next event of the queue and its SDL time stamp (ms); true when it is a replayed
  // modifier press to leave out.
  bool Drop(TSdlEventKind kind, std::uint32_t timestamp) {
    switch (kind) {
      case TSdlEventKind::FocusGained:
        FReplaying = true;
        FFocusGainedAt = timestamp;
        return false;
      case TSdlEventKind::ModifierDown:
        // Unsigned: SDL's 32-bit milliseconds wrap after 49 days.
        return FReplaying && timestamp - FFocusGainedAt <= kReplayMs;
      case TSdlEventKind::Wake:
        return false;
      case TSdlEventKind::Other:
        break;
    }
    FReplaying = false;
    return false;
  }

 private:
  // The events since the last focus gain were all modifier presses (or wake-ups).
  bool FReplaying = false;
  std::uint32_t FFocusGainedAt = 0;
};

}  // namespace tk

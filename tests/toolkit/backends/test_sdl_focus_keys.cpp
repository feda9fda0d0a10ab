// The SDL backend's filter of the modifier presses SDL replays when a window gains the keyboard
// focus, over event sequences as SDL 2.26 posts them on X (recorded with SDL_EVENT_LOGGING).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlFocusKeys.h"

namespace tk {
namespace {

using K = TSdlEventKind;

struct Step {
  K Kind;
  std::uint32_t Timestamp;
  bool Dropped;
};

struct SequenceCase {
  std::string Name;
  std::vector<Step> Steps;
};

TEST(SdlFocusKeys, DropsTheModifierPressesReplayedRightAfterAFocusGain) {
  const SequenceCase cases[] = {
      // Alt+F drops a menu; mapping it lends it the focus and gives the focus back while Alt is
      // held. The replay came 5 ms after the focus event on a loaded machine; kept, its Alt
      // made the real Alt release the menu key, which closed the menu.
      {"alt_f_menu_replay_later",
       {{K::ModifierDown, 1619, false},  // Alt
        {K::Other, 1625, false},         // F, its text, the menu window shown
        {K::Other, 1626, false},         // Alt released as the main window loses the focus
        {K::FocusGained, 1626, false},   // the menu window
        {K::ModifierDown, 1631, true},   // Alt replayed
        {K::Other, 1631, false},         // released again as the menu window loses it
        {K::FocusGained, 1631, false},   // the main window
        {K::ModifierDown, 1633, true},   // Alt replayed
        {K::Other, 1640, false}}},       // the real Alt release
      {"replay_in_the_same_millisecond",
       {{K::FocusGained, 1578, false}, {K::ModifierDown, 1578, true}}},
      {"ctrl_and_alt_held",
       {{K::FocusGained, 300, false}, {K::ModifierDown, 301, true}, {K::ModifierDown, 301, true}}},
      {"wake_up_posted_by_another_thread_between",
       {{K::FocusGained, 300, false}, {K::Wake, 300, false}, {K::ModifierDown, 302, true}}},
      {"replay_at_the_limit", {{K::FocusGained, 300, false}, {K::ModifierDown, 500, true}}},
      // SDL's milliseconds wrap after 49 days.
      {"clock_wraps_between", {{K::FocusGained, 0xFFFFFFF0u, false}, {K::ModifierDown, 5, true}}},
      // The first key after the window opened directly follows its focus gain, much later.
      {"first_press_after_start",
       {{K::FocusGained, 30, false}, {K::ModifierDown, 1112, false}, {K::Other, 1139, false}}},
      {"press_past_the_limit", {{K::FocusGained, 300, false}, {K::ModifierDown, 501, false}}},
      // Anything between the focus event and the press makes the press the user's.
      {"pointer_moved_between",
       {{K::FocusGained, 300, false}, {K::Other, 301, false}, {K::ModifierDown, 302, false}}},
      {"no_focus_gain", {{K::Other, 300, false}, {K::ModifierDown, 300, false}}},
  };
  for (const SequenceCase& c : cases) {
    TSdlFocusKeys filter;
    for (std::size_t i = 0; i < c.Steps.size(); ++i)
      EXPECT_EQ(filter.Drop(c.Steps[i].Kind, c.Steps[i].Timestamp), c.Steps[i].Dropped)
          << c.Name << ", event " << i;
  }
}

}  // namespace
}  // namespace tk

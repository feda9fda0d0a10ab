#pragma once
// A stand-in for an accessibility bridge in the toolkit tests: it records what a bridge would
// hear through NotifyAccessible.

#include <utility>
#include <vector>

#include "tk/window/Accessible.h"

namespace tk::testing {

struct TRecordingSink : TAccessibleSink {
  std::vector<std::pair<TControl*, TAccessibleEvent>> Events;
  std::vector<TControl*> Gone;
  void AccessibleChanged(TControl& control, TAccessibleEvent event) override {
    Events.emplace_back(&control, event);
  }
  void AccessibleGone(TControl& control) override { Gone.push_back(&control); }
  int Count(TControl* control, TAccessibleEvent event) const {
    int n = 0;
    for (const auto& e : Events) n += e.first == control && e.second == event;
    return n;
  }
};

}  // namespace tk::testing

#pragma once
// TComponentTracker: tells whether a component still exists after code that may free it, such as
// a user's event handler, has run. It watches the component through the free notification, so it
// knows of the freeing as soon as the component's own destructor starts telling its watchers.
//
//   TComponentTracker alive(this);
//   if (OnChange()) OnChange()(this);
//   if (alive.Deleted()) return;  // the handler freed this control: touch nothing
//
// Trackers are cheap enough for every event a control fires, are not copied, and may outlive
// the component they watch.

#include <memory>

#include "tk/Component.h"

namespace tk {

class TComponentTracker {
 public:
  explicit TComponentTracker(TComponent* component);
  ~TComponentTracker();
  TComponentTracker(const TComponentTracker&) = delete;
  TComponentTracker& operator=(const TComponentTracker&) = delete;

  // True once the watched component has begun to be freed (or when none was given).
  bool Deleted() const;
  bool Exists() const { return !Deleted(); }
  // The watched component, or nullptr once it is freed.
  TComponent* Component() const;

 private:
  class TWatcher;
  std::unique_ptr<TWatcher> FWatcher;
};

}  // namespace tk

#pragma once
/// \file
/// TComponentTracker: tells whether a component still exists after code that may free it, such as
/// a user's event handler, has run. The component's destructor tells its trackers first thing,
/// before its free notifications go out.
///
///   TComponentTracker alive(this);
///   if (OnChange()) OnChange()(this);
///   if (alive.Deleted()) return;  // the handler freed this control: touch nothing
///
/// Trackers are cheap enough for every event a control fires (no allocation: they link through
/// themselves), are not copied, and may outlive the component they watch. This is the toolkit's
/// one deletion guard: code that calls user handlers, or walks a list that handlers may change,
/// watches with a tracker and checks it before it touches the component again. Watching a const
/// component is allowed: the tracker changes only the component's list of trackers.

#include "tk/core/Component.h"

namespace tk {

/// Watches a component and tells whether it was freed meanwhile (see the file description above).
class TComponentTracker {
 public:
  /// Starts watching `component` (nullptr: Deleted at once).
  explicit TComponentTracker(const TComponent* component);
  ~TComponentTracker();
  TComponentTracker(const TComponentTracker&) = delete;
  TComponentTracker& operator=(const TComponentTracker&) = delete;

  /// True once the watched component has begun to be freed (or when none was given).
  bool Deleted() const { return FComponent == nullptr; }
  /// Whether the watched component still exists.
  bool Exists() const { return !Deleted(); }
  /// The watched component, or nullptr once it is freed.
  TComponent* Component() const { return FComponent; }

 private:
  friend class TComponent;
  // Called by a component's destructor with its list of trackers.
  static void ComponentFreed(TComponentTracker*& trackers);

  TComponent* FComponent;
  TComponentTracker* FPrevious = nullptr;
  TComponentTracker* FNext = nullptr;
};

}  // namespace tk

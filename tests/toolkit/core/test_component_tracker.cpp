// The component tracker: told of its component's freeing, in any order of trackers.

#include <gtest/gtest.h>

#include <memory>

#include "tk/core/Component.h"
#include "tk/core/ComponentTracker.h"

using namespace tk;

namespace {

// Guards against a tracker that misses the freeing of its component, or outlives it badly.
TEST(ComponentTracker, ReportsTheFreeingOfItsComponent) {
  auto* owner = new TComponent(nullptr);
  auto* child = new TComponent(owner);
  TComponentTracker ownerTracker(owner);
  TComponentTracker childTracker(child);
  {
    TComponentTracker shortLived(child);
    EXPECT_EQ(shortLived.Component(), child);
  }
  EXPECT_TRUE(childTracker.Exists());
  delete owner;  // frees the child too
  EXPECT_TRUE(ownerTracker.Deleted());
  EXPECT_TRUE(childTracker.Deleted());
  EXPECT_EQ(childTracker.Component(), nullptr);
  TComponentTracker none(nullptr);
  EXPECT_TRUE(none.Deleted());
}

// Guards against a broken tracker list: trackers of one component end in any order (the list
// is linked through the trackers), and those left still learn of the freeing.
TEST(ComponentTracker, TrackersOfOneComponentEndInAnyOrder) {
  auto* component = new TComponent(nullptr);
  auto first = std::make_unique<TComponentTracker>(component);
  auto second = std::make_unique<TComponentTracker>(component);
  auto third = std::make_unique<TComponentTracker>(component);
  second.reset();  // from the middle of the list
  third.reset();   // its head
  TComponentTracker fourth(component);
  EXPECT_TRUE(first->Exists());
  delete component;
  EXPECT_TRUE(first->Deleted());
  EXPECT_TRUE(fourth.Deleted());
  first.reset();  // after the component: must not touch it
}

}  // namespace

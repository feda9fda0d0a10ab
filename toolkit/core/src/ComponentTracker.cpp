/*
 * Each tracker links itself into a doubly linked list headed by the component's FTrackers and
 * unlinks itself on destruction. When the component is freed, ComponentFreed nulls every tracker's
 * component, so those trackers no longer touch it.
 */
#include "tk/core/ComponentTracker.h"

namespace tk {

TComponentTracker::TComponentTracker(const TComponent* component)
    : FComponent(const_cast<TComponent*>(component)) {
  if (!FComponent) return;
  FNext = FComponent->FTrackers;
  if (FNext) FNext->FPrevious = this;
  FComponent->FTrackers = this;
}

TComponentTracker::~TComponentTracker() {
  if (!FComponent) return;
  if (FPrevious)
    FPrevious->FNext = FNext;
  else
    FComponent->FTrackers = FNext;
  if (FNext) FNext->FPrevious = FPrevious;
}

void TComponentTracker::ComponentFreed(TComponentTracker*& trackers) {
  for (TComponentTracker* t = trackers; t != nullptr;) {
    TComponentTracker* next = t->FNext;
    t->FComponent = nullptr;
    t->FPrevious = t->FNext = nullptr;
    t = next;
  }
  trackers = nullptr;
}

}  // namespace tk

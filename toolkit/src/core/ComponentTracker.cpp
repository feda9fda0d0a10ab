#include "tk/ComponentTracker.h"

namespace tk {

// An ownerless component that only listens for the watched component's free notification.
class TComponentTracker::TWatcher : public TComponent {
 public:
  explicit TWatcher(TComponent* watched) : TComponent(nullptr), FWatched(watched) {
    if (FWatched) FreeNotification(FWatched);
  }
  ~TWatcher() override {
    // Unhooked first, so that the watched component is not told about its watcher going away.
    if (FWatched) RemoveFreeNotification(FWatched);
  }
  TComponent* Watched() const { return FWatched; }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FWatched) FWatched = nullptr;
  }

 private:
  TComponent* FWatched;
};

TComponentTracker::TComponentTracker(TComponent* component)
    : FWatcher(std::make_unique<TWatcher>(component)) {}

TComponentTracker::~TComponentTracker() = default;

bool TComponentTracker::Deleted() const {
  return FWatcher->Watched() == nullptr;
}

TComponent* TComponentTracker::Component() const {
  return FWatcher->Watched();
}

}  // namespace tk

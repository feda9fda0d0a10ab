/*
 * Keeps components in an ownership tree. The constructor inserts a component into its owner's
 * list, and the destructor frees what it owns and then leaves its owner. Names must be identifiers
 * that are unique, without regard to ASCII case, among an owner's components. Free notifications
 * link two components both ways, so whichever is destroyed first tells the other through
 * Notification(opRemove). State flags are kept as bits, and designing spreads down the tree.
 */
#include "tk/core/Component.h"

#include "tk/core/ComponentTracker.h"

#include <algorithm>
#include <cctype>

#include "tk/core/ClassInfo.h"

namespace tk {

namespace {

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Name is published but never written in the property list. Tag's rule always passes, so IsStored
// falls through to its default and writes Tag only when it is not 0.
const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info(
      "TComponent", &TObject::StaticClass(),
      [](TComponent* owner) { return new TComponent(owner); },
      TPropertyList<TComponent>()
          .String("Name", &TComponent::Name, &TComponent::SetName)
          // The name heads the component in a form description, not its property list.
          .StoredIf([](const TObject&) { return false; })
          .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
          .StoredIf([](const TObject&) { return true; })
          .Take());
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

// csDestroying is set first, so that code reached through the notifications below can see that
// this component is going away.
TComponent::~TComponent() {
  FComponentState |= csDestroying;
  // Trackers and watchers are told first, then what this component owns is freed, then it
  // leaves its owner.
  TComponentTracker::ComponentFreed(FTrackers);
  // The loop runs over a copy, because a watcher's Notification may change this list while it
  // runs.
  for (TComponent* watcher : std::vector<TComponent*>(FFreeNotifies)) {
    watcher->Notification(this, TOperation::opRemove);
    std::erase(watcher->FFreeNotifies, this);
  }
  FFreeNotifies.clear();
  // Owned components are freed while this component still has its owner.
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  // An empty name never matches, so unnamed components cannot be found by name.
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, name)) return c;
  return nullptr;
}

// A valid name starts with a letter or underscore and holds only letters, digits and underscores;
// e.g. "_Edit1" passes and "1Edit" throws. Renaming "Edit1" to "edit1" finds this same component
// and is allowed.
void TComponent::SetName(const std::string& name) {
  if (name == FName) return;
  if (!name.empty()) {
    const bool valid = (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_') &&
                       std::all_of(name.begin(), name.end(), [](char ch) {
                         return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
                       });
    if (!valid) throw EComponentError("\"" + name + "\" is not a valid component name");
    if (FOwner) {
      TComponent* other = FOwner->FindComponent(name);
      if (other && other != this)
        throw EComponentError("A component named " + name + " already exists");
    }
  }
  FName = name;
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->FOwner == this) return;
  // A component owned elsewhere leaves its old owner before the name check.
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  if (!component->FName.empty() && FindComponent(component->FName))
    throw EComponentError("A component named " + component->FName + " already exists");
  FComponents.push_back(component);
  component->FOwner = this;
  // A component joining a designing owner becomes designing, together with everything it owns.
  if (HasState(csDesigning)) component->SetDesigning(true);
  Notification(component, TOperation::opInsert);
}

void TComponent::SetDesigning(bool designing) {
  SetComponentStateFlag(csDesigning, designing);
  for (TComponent* component : FComponents) component->SetDesigning(designing);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(FComponents.begin(), FComponents.end(), component);
  // A component that is not in the list is ignored. Notification runs while the component is still
  // listed.
  if (it == FComponents.end()) return;
  Notification(component, TOperation::opRemove);
  FComponents.erase(std::find(FComponents.begin(), FComponents.end(), component));
  component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // Freeing a component removes it from this list through RemoveComponent.
  while (!FComponents.empty()) delete FComponents.back();
}

void TComponent::FreeNotification(TComponent* component) {
  // Null, self and repeated registrations are ignored. Each side records the other, so either
  // one's destruction notifies the other.
  if (!component || component == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(component);
    component->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  std::erase(FFreeNotifies, component);
  // Undoes both sides; a null component is only removed from this list.
  if (component) std::erase(component->FFreeNotifies, this);
}

void TComponent::Loaded() {
  // Clears only csLoading; csReading, set by SetLoading, stays as it is.
  SetComponentStateFlag(csLoading, false);
}

void TComponent::SetLoading(bool loading) {
  SetComponentStateFlag(csLoading, loading);
  SetComponentStateFlag(csReading, loading);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // Only the component asked as its own root reports. It passes each owned component without a
  // parent, over a copy so that proc may change ownership.
  if (root != this) return;
  for (TComponent* c : std::vector<TComponent*>(FComponents))
    if (!c->HasParent()) proc(c);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  (void)operation;
  // A component freed while watched must not be watched any more.
  if (operation == TOperation::opRemove) std::erase(FFreeNotifies, component);
}

void TComponent::SetComponentStateFlag(TComponentStateFlag flag, bool on) {
  if (on)
    FComponentState |= flag;
  else
    FComponentState &= ~static_cast<TComponentState>(flag);
}

}  // namespace tk

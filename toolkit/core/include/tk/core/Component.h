#pragma once
/// \file
/// Components: named objects with an owner that frees them. Freeing a component removes it from
/// its owner's list, so nothing is freed twice.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tk/core/Object.h"

namespace tk {

enum TComponentStateFlag : std::uint32_t {
  csLoading = 1u << 0,
  csReading = 1u << 1,
  csWriting = 1u << 2,
  csDestroying = 1u << 3,
  csDesigning = 1u << 4,
};
using TComponentState = std::uint32_t;

enum class TOperation { opInsert, opRemove };

class TComponentTracker;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
  TComponent* FindComponent(const std::string& name) const;

  const std::string& Name() const { return FName; }
  /// Names are unique among the components of one owner (case-insensitively); an empty name is
  /// always allowed.
  void SetName(const std::string& name);
  std::int64_t Tag() const { return FTag; }
  void SetTag(std::int64_t tag) { FTag = tag; }

  TComponentState ComponentState() const { return FComponentState; }
  bool HasState(TComponentStateFlag flag) const { return (FComponentState & flag) != 0; }

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  /// Frees every owned component, the last inserted first.
  void DestroyComponents();

  /// Asks `component` to tell this one when it is freed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  /// Called by form readers around applying stored properties.
  virtual void Loaded();
  void SetLoading(bool loading);
  /// Cleared by form readers once a component's own properties are read; csLoading stays until
  /// Loaded.
  void SetReading(bool reading) { SetComponentStateFlag(csReading, reading); }

  /// The component tree of a form description. Controls have a parent component (the window
  /// they are drawn in); a form writer asks each component for the children that it stores, in
  /// the order of the description, and a reader hands each read child to its parent.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* parent) { (void)parent; }
  /// The root stores the components it owns that have no parent; windowed controls add their
  /// controls that `root` owns.
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

 protected:
  /// Told when a component this one owns or watches is inserted or removed.
  virtual void Notification(TComponent* component, TOperation operation);
  void SetComponentStateFlag(TComponentStateFlag flag, bool on);

 private:
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  // The trackers watching this component (tk/ComponentTracker.h), linked through themselves so
  // that watching costs no allocation; cleared when the component is freed.
  friend class TComponentTracker;
  mutable TComponentTracker* FTrackers = nullptr;
  std::string FName;
  std::int64_t FTag = 0;
  TComponentState FComponentState = 0;
};

}  // namespace tk

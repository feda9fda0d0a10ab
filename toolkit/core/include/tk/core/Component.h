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

/// What a component is going through: read from a form description (csLoading until Loaded,
/// csReading while its own properties are applied), written, freed, or edited in a designer.
enum TComponentStateFlag : std::uint32_t {
  csLoading = 1u << 0,
  csReading = 1u << 1,
  csWriting = 1u << 2,
  csDestroying = 1u << 3,
  csDesigning = 1u << 4,
};
/// A set of TComponentStateFlag bits.
using TComponentState = std::uint32_t;

/// What Notification reports: a component was inserted into, or removed from, an owner or a watch.
enum class TOperation { opInsert, opRemove };

class TComponentTracker;

/// An object with an owner, a name and published properties: the owner frees what it owns, form
/// descriptions create, name and store components, and Notification tells a component that another
/// it refers to is going away.
class TComponent : public TObject {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  /// The class information of TComponent: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The component that frees this one; nullptr for none.
  TComponent* Owner() const { return FOwner; }
  /// How many components this one owns.
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  /// The owned component at `index`, in insertion order; throws std::out_of_range beyond the count.
  TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
  /// The owned component with that name (compared without regard to case), or nullptr.
  TComponent* FindComponent(const std::string& name) const;

  /// The component's name; form descriptions name components by it and bind published fields to it.
  const std::string& Name() const { return FName; }
  /// Names are unique among the components of one owner (case-insensitively); an empty name is
  /// always allowed.
  void SetName(const std::string& name);
  /// A number free for the program's use (default 0, stored when not 0).
  std::int64_t Tag() const { return FTag; }
  /// Sets Tag.
  void SetTag(std::int64_t tag) { FTag = tag; }

  /// The component's state flags.
  TComponentState ComponentState() const { return FComponentState; }
  /// Whether `flag` is in ComponentState.
  bool HasState(TComponentStateFlag flag) const { return (FComponentState & flag) != 0; }
  /// Puts this component and everything it owns into design mode (csDesigning) or out of it; a
  /// component inserted into a designing owner designs too. A form designer sets it on the form
  /// that it edits, so that the form's controls paint as at run time but take no input.
  void SetDesigning(bool designing);

  /// Makes this component the owner of `component`, taking it from its former owner.
  void InsertComponent(TComponent* component);
  /// Gives up the ownership of `component` without freeing it.
  void RemoveComponent(TComponent* component);
  /// Frees every owned component, the last inserted first.
  void DestroyComponents();

  /// Asks `component` to tell this one when it is freed.
  void FreeNotification(TComponent* component);
  /// Undoes FreeNotification.
  void RemoveFreeNotification(TComponent* component);

  /// Called by form readers around applying stored properties.
  virtual void Loaded();
  /// Sets or clears csLoading (form readers do, around reading a tree).
  void SetLoading(bool loading);
  /// Cleared by form readers once a component's own properties are read; csLoading stays until
  /// Loaded.
  void SetReading(bool reading) { SetComponentStateFlag(csReading, reading); }

  /// The component tree of a form description. Controls have a parent component (the window
  /// they are drawn in); a form writer asks each component for the children that it stores, in
  /// the order of the description, and a reader hands each read child to its parent.
  virtual bool HasParent() const { return false; }
  /// The component this one is stored under in a form description (a control's parent); nullptr.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  /// Puts the component under `parent` as a form reader reads it; controls set their parent.
  virtual void SetParentComponent(TComponent* parent) { (void)parent; }
  /// The root stores the components it owns that have no parent; windowed controls add their
  /// controls that `root` owns.
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

 protected:
  /// Told when a component this one owns or watches is inserted or removed.
  virtual void Notification(TComponent* component, TOperation operation);
  /// Sets or clears one state flag.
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

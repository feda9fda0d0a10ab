#pragma once
/// \file
/// The root of the class tree: run-time class information, checked casts and message dispatch.

#include <string>

#include "tk/core/Exceptions.h"

namespace tk {

class TClassInfo;
struct TMessage;

/// The root of the class tree: every object knows its class information at run time, can be cast
/// with a check (As) and receives messages through Dispatch.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  /// The class information of TObject: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  /// The class information of TObject: the root of the class tree.
  static const TClassInfo& StaticClass();
  /// The class information of the object's own class; every class overrides it to return its
  /// StaticClass(), so that form writers and the class registry see the real class.
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  /// The name of the object's class ("TKeloSpinEdit"), as form descriptions write it.
  const std::string& ClassName() const;
  /// Whether the object's class is `cls` or derives from it.
  bool InheritsFrom(const TClassInfo& cls) const;

  /// Hands a message to the handler bound to its number; classes override, handle their numbers
  /// and pass the rest to their base class. The chain ends in DefaultHandler.
  virtual void Dispatch(TMessage& message);
  /// The end of the dispatch chain: messages that no class handled land here; the base does
  /// nothing.
  virtual void DefaultHandler(TMessage& message);

  /// Frees the object; for components this also removes it from its owner's list.
  void Free() { delete this; }
};

/// The checked cast of the toolkit: nullptr stays nullptr, an object of another class throws
/// EInvalidCast.
template <class T>
T* As(TObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* result = dynamic_cast<T*>(object)) return result;
  throw EInvalidCast();
}

}  // namespace tk

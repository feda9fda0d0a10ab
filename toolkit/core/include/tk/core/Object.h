#pragma once
/// \file
/// The root of the class tree: run-time class information, checked casts and message dispatch.

#include <string>

#include "tk/core/Exceptions.h"

namespace tk {

class TClassInfo;
struct TMessage;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  const std::string& ClassName() const;
  bool InheritsFrom(const TClassInfo& cls) const;

  /// Hands a message to the handler bound to its number; classes override, handle their numbers
  /// and pass the rest to their base class. The chain ends in DefaultHandler.
  virtual void Dispatch(TMessage& message);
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

/*
 * Roots the class-info chain: TObject's class info has no parent, and the name and inheritance
 * queries delegate to ClassType(), whose result depends on the object's dynamic class.
 */
#include "tk/core/Object.h"

#include "tk/core/ClassInfo.h"
#include "tk/core/Messages.h"

namespace tk {

const TClassInfo& TObject::StaticClass() {
  // The function-local static is built on the first call and shared afterwards; its null parent
  // ends every InheritsFrom walk.
  static const TClassInfo info("TObject", nullptr);
  return info;
}

const std::string& TObject::ClassName() const {
  return ClassType().Name();
}

bool TObject::InheritsFrom(const TClassInfo& cls) const {
  return ClassType().InheritsFrom(cls);
}

void TObject::Dispatch(TMessage& message) {
  // The base class sends every message straight to DefaultHandler, which ignores it.
  DefaultHandler(message);
}

void TObject::DefaultHandler(TMessage& message) {
  (void)message;
}

}  // namespace tk

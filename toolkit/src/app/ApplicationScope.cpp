/*
 * Creates the global Application in the constructor and deletes it in the destructor, refusing to
 * make a second one while one exists.
 */
#include "tk/ApplicationScope.h"

#include "tk/Application.h"
#include "tk/Exceptions.h"

namespace tk {

TApplicationScope::TApplicationScope() {
  if (Application) throw EWindowError("An application object exists already");
  Application = new TApplication(nullptr);
}

TApplicationScope::~TApplicationScope() {
  delete Application;
  Application = nullptr;
}

}  // namespace tk

#include "tk/app/ApplicationScope.h"

#include "tk/app/Application.h"
#include "tk/core/Exceptions.h"

namespace tk {

// Enforces a single application: the global must be null before a new one is made.
TApplicationScope::TApplicationScope() {
  if (Application) throw EWindowError("An application object exists already");
  Application = new TApplication(nullptr);
}

TApplicationScope::~TApplicationScope() {
  // Deleting the application also frees the forms it owns.
  delete Application;
  Application = nullptr;
}

}  // namespace tk

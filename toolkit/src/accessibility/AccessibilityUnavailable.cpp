// Built without atk-bridge: assistive technology never starts.

#include "tk/Accessibility.h"

#include "tk/Application.h"
#include "tk/Exceptions.h"

namespace tk {

bool EnableAccessibility() {
  if (!Application || !Application->Initialized())
    throw EWindowError("EnableAccessibility needs an initialized application");
  return false;
}

}  // namespace tk

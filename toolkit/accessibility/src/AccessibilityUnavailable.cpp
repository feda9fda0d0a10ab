// Built without atk-bridge: assistive technology never starts.

#include "tk/accessibility/Accessibility.h"

#include "tk/app/Application.h"
#include "tk/core/Exceptions.h"

namespace tk {

bool EnableAccessibility() {
  if (!Application || !Application->Initialized())
    throw EWindowError("EnableAccessibility needs an initialized application");
  return false;
}

}  // namespace tk

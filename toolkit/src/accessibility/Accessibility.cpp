#include "tk/Accessibility.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "accessibility/AtkBridge.h"
#include "tk/Application.h"
#include "tk/Exceptions.h"

namespace tk {

namespace {

bool TurnedOff() {
  const char* setting = std::getenv("TK_ACCESSIBILITY");
  if (!setting) return false;
  const std::string_view v(setting);
  return v == "0" || v == "off" || v == "false" || v == "no";
}

// A bus for assistive technology to listen on: the accessibility bus itself, or the session bus
// through which it is found (and started on demand, as desktop sessions do).
bool BusPresent() {
  const char* a11y = std::getenv("AT_SPI_BUS_ADDRESS");
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return (a11y && *a11y) || (session && *session);
}

}  // namespace

bool EnableAccessibility() {
  if (!Application || !Application->Initialized())
    throw EWindowError("EnableAccessibility needs an initialized application");
  if (Application->Service<TAtkBridge>()) return true;
  if (TurnedOff() || !BusPresent()) return false;
  auto bridge = std::make_unique<TAtkBridge>();
  TAtkBridge* started = bridge.get();
  Application->AddService(std::move(bridge));
  if (started->Start()) return true;
  Application->RemoveService(started);
  return false;
}

}  // namespace tk

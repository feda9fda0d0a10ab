#include "tk/accessibility/Accessibility.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "AccessibilityHost.h"
#include "tk/app/Application.h"
#include "tk/core/Exceptions.h"
#include "tk/window/Window.h"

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

class THost : public TAccessibilityHost {
 public:
  explicit THost(TApplication& app) : FApp(app) {}
  TApplication& App() override { return FApp; }
  TBackend& Backend() override { return FApp.Backend(); }
  void SetAccessibleSink(TAccessibleSink* sink) override {
    FApp.WindowContext().SetAccessibleSink(sink);
  }
  std::vector<TWinControl*> TopLevelWindows() override { return tk::TopLevelWindows(); }
  std::string Label(const TControl& control) override { return control.AccessibleLabel(); }
  TControl* LabelledBy(const TControl& control) override { return control.AccessibleLabelledBy(); }
  TPoint ClientToScreen(const TControl& control, TPoint p) override {
    return control.ClientToScreen(p);
  }
  TWinControl* TopLevelParent(const TControl& control) override { return control.TopLevelParent(); }
  void HandleException() override { FApp.HandleException(nullptr); }

 private:
  TApplication& FApp;
};

// The bridge from the module, and the host it talks to; the bridge goes first.
class TAccessibilityService : public TApplicationService {
 public:
  explicit TAccessibilityService(TApplication& app) : FHost(app) {}
  THost& Host() { return FHost; }
  void Attach(TApplicationService* bridge) { FBridge.reset(bridge); }

 private:
  THost FHost;
  std::unique_ptr<TApplicationService> FBridge;
};

// The module that brings GLib, ATK and atk-bridge, loaded only now: where the build left it,
// else where it is installed. It stays loaded (GObject types cannot be unloaded).
TStartAtkBridge LoadModule() {
  for (const char* path : {TK_ATK_MODULE_BUILD_PATH, TK_ATK_MODULE_INSTALL_PATH}) {
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module) continue;
    if (void* start = dlsym(module, kStartAtkBridge))
      return reinterpret_cast<TStartAtkBridge>(start);
    dlclose(module);
  }
  return nullptr;
}

}  // namespace

bool EnableAccessibility() {
  if (!Application || !Application->Initialized())
    throw EWindowError("EnableAccessibility needs an initialized application");
  if (Application->Service<TAccessibilityService>()) return true;
  if (TurnedOff() || !BusPresent()) return false;
  const TStartAtkBridge start = LoadModule();
  if (!start) return false;
  auto service = std::make_unique<TAccessibilityService>(*Application);
  TApplicationService* bridge = start(&service->Host());
  if (!bridge) return false;
  service->Attach(bridge);
  Application->AddService(std::move(service));
  return true;
}

}  // namespace tk

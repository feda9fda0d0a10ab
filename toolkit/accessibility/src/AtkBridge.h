#pragma once
// The bridge between the controls' describing interface (tk/Accessible.h) and ATK, whose objects
// atk-bridge exports to AT-SPI2. It keeps one ATK object per node that a client has seen, turns
// the controls' notifications into ATK signals, and serves GLib's main context from the
// backend's waits.

#include <atk/atk.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AccessibilityHost.h"
#include "GlibLoopSource.h"
#include "tk/app/Application.h"
#include "tk/window/Accessible.h"

namespace tk {

class TAtkBridge : public TApplicationService, public TAccessibleSink {
 public:
  explicit TAtkBridge(TAccessibilityHost& host);
  // Starts atk-bridge and starts listening; false when it does not run.
  bool Start();
  ~TAtkBridge() override;
  TAtkBridge(const TAtkBridge&) = delete;
  TAtkBridge& operator=(const TAtkBridge&) = delete;

  // The application object (a borrowed reference).
  AtkObject* Root() const { return FRoot; }
  TAccessibilityHost& Host() const { return FHost; }
  // The ATK object of a node, made on first use (a borrowed reference).
  AtkObject* ObjectOf(TAccessibleNode node);
  // What the tree shows under a node; the root's children are the shown top-level windows.
  std::vector<TAccessibleNode> ChildrenOf(TAccessibleNode node) const;
  std::vector<TAccessibleNode> RootChildren() const;
  // The object a node is shown under.
  AtkObject* ParentOf(TAccessibleNode node);

  void AccessibleChanged(TControl& control, TAccessibleEvent event) override;
  void AccessibleGone(TControl& control) override;

 private:
  AtkObject* Cached(TAccessibleNode node) const;
  void TextChanged(AtkObject* object, TControl& control);
  void CaretMoved(AtkObject* object, TControl& control);
  void ValueChanged(AtkObject* object, TControl& control);
  void FocusChanged(TControl& control);
  void StatesChanged(AtkObject* object, TControl& control);
  void ChildrenChanged(TControl& control);
  void SelectionChanged(AtkObject* object, TControl& control);
  void TopLevelsChanged();

  TAccessibilityHost& FHost;
  AtkObject* FRoot = nullptr;
  std::map<std::pair<TControl*, int>, AtkObject*> FObjects;
  std::vector<TAccessibleNode> FShownTopLevels;
  AtkObject* FFocused = nullptr;
  AtkObject* FActiveWindow = nullptr;
  std::unique_ptr<TGlibLoopSource> FLoop;
  bool FStarted = false;
};

}  // namespace tk

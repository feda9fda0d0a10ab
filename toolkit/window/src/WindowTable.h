#pragma once
// The window table: handles to controls, each window's parent and styles, and the stacking order
// of the top-level windows. Handles are never reused, so a message posted to a destroyed window
// cannot reach a new one.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tk/core/Messages.h"

namespace tk {

class TWinControl;

class TWindowTable {
 public:
  static constexpr HWND Desktop = 1;

  HWND Register(TWinControl* control, HWND parent, std::uint32_t style, std::uint32_t exStyle);
  void Unregister(HWND window);
  TWinControl* Find(HWND window) const;
  HWND WindowParent(HWND window) const;
  // Returns whether the window stopped being a top-level window.
  bool SetWindowParent(HWND window, HWND parent);
  bool IsTopLevel(HWND window) const;
  // A fresh handle that names no window (a timer sink).
  HWND NewHandle() { return FNextHandle++; }

  // Top-level windows from the bottom of the stacking order to the top.
  std::vector<TWinControl*> TopLevelWindows() const;
  // The same windows' handles, appended to `out` (a list the caller keeps between calls).
  void TopLevelHandles(std::vector<HWND>& out) const;
  void BringToFront(HWND topLevel);

 private:
  // Calls `visit(handle, control)` for each top-level window in stacking order.
  template <class Visit>
  void VisitTopLevels(Visit&& visit) const;
  struct TEntry {
    TWinControl* Control = nullptr;
    HWND Parent = 0;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
  };
  std::unordered_map<HWND, TEntry> FWindows;
  std::vector<HWND> FStacking;
  HWND FNextHandle = 2;
};

}  // namespace tk

/*
 * Keeps the handle table and the stacking list of top-level windows. A window is top-level exactly
 * when its stored parent is Desktop, and Register and SetWindowParent add it to or remove it from
 * FStacking as that changes. Handles come from one counter starting at 2 and are never reused.
 * VisitTopLevels reads FStacking twice so that stay-on-top windows come after the rest.
 */
#include "WindowTable.h"

#include <algorithm>

#include "tk/window/Window.h"

namespace tk {

// A parent of 0 is stored as Desktop, so a window registered without a parent is top-level and
// goes to the end of FStacking, the top; the first handle returned is 2.
HWND TWindowTable::Register(TWinControl* control, HWND parent, std::uint32_t style,
                            std::uint32_t exStyle) {
  const HWND handle = FNextHandle++;
  FWindows[handle] = TEntry{control, parent == 0 ? Desktop : parent, style, exStyle};
  if (IsTopLevel(handle)) FStacking.push_back(handle);
  return handle;
}

void TWindowTable::Unregister(HWND window) {
  FWindows.erase(window);
  std::erase(FStacking, window);
}

TWinControl* TWindowTable::Find(HWND window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? nullptr : it->second.Control;
}

HWND TWindowTable::WindowParent(HWND window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? 0 : it->second.Parent;
}

// Returns true only for a move from top-level to child; a move to top-level returns false but
// still appends the window at the top. An unknown handle changes nothing and returns false.
bool TWindowTable::SetWindowParent(HWND window, HWND parent) {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) return false;
  const bool wasTop = IsTopLevel(window);
  it->second.Parent = parent == 0 ? Desktop : parent;
  const bool isTop = IsTopLevel(window);
  if (isTop && !wasTop) FStacking.push_back(window);
  if (!isTop && wasTop) std::erase(FStacking, window);
  return wasTop && !isTop;
}

bool TWindowTable::IsTopLevel(HWND window) const {
  auto it = FWindows.find(window);
  return it != FWindows.end() && it->second.Parent == Desktop;
}

// Pass 0 visits windows without WS_EX_TOPMOST, pass 1 those with it; for stacking [A (topmost), B,
// C] the visits go B, C, A.
template <class Visit>
void TWindowTable::VisitTopLevels(Visit&& visit) const {
  // Stay-on-top windows stand above the others, each group in its own order.
  for (int pass = 0; pass < 2; ++pass)
    for (HWND h : FStacking) {
      auto it = FWindows.find(h);
      if (it == FWindows.end()) continue;
      const bool topMost = (it->second.ExStyle & WS_EX_TOPMOST) != 0;
      if (topMost == (pass == 1)) visit(h, it->second.Control);
    }
}

std::vector<TWinControl*> TWindowTable::TopLevelWindows() const {
  std::vector<TWinControl*> result;
  VisitTopLevels([&result](HWND, TWinControl* control) { result.push_back(control); });
  return result;
}

void TWindowTable::TopLevelHandles(std::vector<HWND>& out) const {
  VisitTopLevels([&out](HWND handle, TWinControl*) { out.push_back(handle); });
}

// Handles not in FStacking (children, unknown ones) are ignored; a top-level one moves to the end,
// though stay-on-top windows are still visited after it.
void TWindowTable::BringToFront(HWND topLevel) {
  if (std::find(FStacking.begin(), FStacking.end(), topLevel) == FStacking.end()) return;
  std::erase(FStacking, topLevel);
  FStacking.push_back(topLevel);
}

}  // namespace tk

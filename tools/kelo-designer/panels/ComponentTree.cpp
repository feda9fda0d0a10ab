/*
 * Shows the designed form and its components as rows of (component, depth) and keeps a selection
 * among them. SetRoot rebuilds FItems by walking GetChildren depth-first, registers a free
 * notification on each listed component, and drops selected components that are no longer listed.
 * When a component is freed, Notification removes it from the rows, the selection and the watch
 * list. Clicks and arrow keys go through Choose, which selects one row and calls OnSelect, while
 * SetSelection only marks rows. Paint draws one kRowHeight row per item, indented by depth.
 */
#include "ComponentTree.h"

#include <algorithm>

#include "tk/core/ComponentTracker.h"
#include "tk/core/Messages.h"
#include "tk/graphics/Color.h"

namespace kelo::designer {

namespace {

// Appends each child right after its parent, followed by the child's own children one level
// deeper, which gives depth-first order: the form at 0, a panel at 1, a button on the panel at 2,
// then the form's next child at 1. `root` is passed unchanged as GetChildren's second argument at
// every level.
void AddChildren(tk::TComponent& parent, tk::TComponent& root, int depth,
                 std::vector<TComponentTree::TItem>& items) {
  parent.GetChildren(
      [&](tk::TComponent* child) {
        items.push_back({child, depth});
        AddChildren(*child, root, depth + 1, items);
      },
      &root);
}

}  // namespace

TComponentTree::TComponentTree(tk::TComponent* owner) : tk::TCustomControl(owner) {
  // Being a tab stop lets the tree take keyboard focus, which KeyDown needs.
  SetTabStop(true);
  SetColor(tk::clWindow);
}

TComponentTree::~TComponentTree() {
  // Releases every registration still held, so that no component keeps notifying a tree that no
  // longer exists.
  for (tk::TComponent* c : FWatched) c->RemoveFreeNotification(this);
}

std::string TComponentTree::ItemText(const tk::TComponent& component) {
  return component.Name() + ": " + component.ClassName();
}

void TComponentTree::Watch(tk::TComponent* component) {
  // FreeNotification and FWatched are updated together, so FWatched lists exactly the
  // registrations to release later.
  component->FreeNotification(this);
  FWatched.push_back(component);
}

void TComponentTree::SetRoot(tk::TComponent* form) {
  // The previous list's registrations are undone before the new list is built.
  for (tk::TComponent* c : FWatched) c->RemoveFreeNotification(this);
  FWatched.clear();
  FItems.clear();
  FRoot = form;
  if (form) {
    FItems.push_back({form, 0});
    AddChildren(*form, *form, 1, FItems);
  }
  // Every listed component tells the tree when it is freed, so no item outlives its component.
  for (const TItem& item : FItems) Watch(item.Component);
  // Selected components that are no longer listed, because of a different form or a removal, are
  // dropped; the rest keep their marks, and OnSelect is not called.
  std::erase_if(FSelection, [&](tk::TComponent* c) {
    return std::none_of(FItems.begin(), FItems.end(),
                        [&](const TItem& item) { return item.Component == c; });
  });
  Invalidate();
}

void TComponentTree::SetSelection(const std::vector<tk::TComponent*>& selection) {
  FSelection.clear();
  // Components not in the list are silently left out, and an empty vector clears all marks.
  for (tk::TComponent* c : selection)
    if (std::any_of(FItems.begin(), FItems.end(),
                    [&](const TItem& item) { return item.Component == c; }))
      FSelection.push_back(c);
  Invalidate();
}

int TComponentTree::ItemIndex() const {
  // Scans in row order, so when several are selected the top-most row is returned, not the first
  // entry in FSelection.
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (std::find(FSelection.begin(), FSelection.end(), FItems[i].Component) != FSelection.end())
      return static_cast<int>(i);
  return -1;
}

void TComponentTree::Notification(tk::TComponent* component, tk::TOperation operation) {
  tk::TCustomControl::Notification(component, operation);
  // Only removals matter: the freed component leaves every list, so Paint never reads it.
  if (operation != tk::TOperation::opRemove) return;
  std::erase(FWatched, component);
  std::erase(FSelection, component);
  std::erase_if(FItems, [&](const TItem& item) { return item.Component == component; });
  // FRoot is cleared so the tree holds no pointer to a freed form.
  if (component == FRoot) FRoot = nullptr;
  Invalidate();
}

void TComponentTree::Choose(int index) {
  // Out-of-range indexes do nothing, including -1 on an empty list and clicks below the last row.
  if (index < 0 || index >= static_cast<int>(FItems.size())) return;
  // A choice replaces the whole selection with one component, and OnSelect then reports it.
  FSelection = {FItems[static_cast<std::size_t>(index)].Component};
  Invalidate();
  if (OnSelect) OnSelect(FSelection);
}

void TComponentTree::KeyDown(std::uint16_t& key, tk::TShiftState shift) {
  tk::TCustomControl::KeyDown(key, shift);
  const int index = ItemIndex();
  switch (key) {
    case tk::VK_UP:
      // With nothing selected (index -1), both Up and Down choose row 0; at row 0, Up chooses row
      // 0 again and still calls OnSelect.
      Choose(std::max(0, index - 1));
      // Setting key to 0 marks the key as handled.
      key = 0;
      break;
    case tk::VK_DOWN:
      // Down stops at the last row: with 5 rows, from row 4 it gives min(4, 5) = 4.
      Choose(std::min(static_cast<int>(FItems.size()) - 1, index + 1));
      key = 0;
      break;
    case tk::VK_HOME:
      Choose(0);
      key = 0;
      break;
    case tk::VK_END:
      // On an empty list End passes -1, which Choose ignores.
      Choose(static_cast<int>(FItems.size()) - 1);
      key = 0;
      break;
    default:
      break;
  }
}

void TComponentTree::MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
  tk::TCustomControl::MouseDown(button, shift, x, y);
  if (button != tk::mbLeft) return;
  // The tracker shows whether SetFocus led to the tree being deleted; if so, no member is touched
  // afterwards.
  tk::TComponentTracker alive(this);
  if (CanFocus()) SetFocus();
  if (alive.Deleted() || y < 0) return;
  // Rows start at y = 0 and there is no scrolling, so y = 40 with 16 px rows chooses row 2.
  Choose(y / kRowHeight);
}

void TComponentTree::Paint() {
  tk::TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  canvas.Brush().SetColor(tk::clWindow);
  canvas.FillRect(ClientRect());
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    const TItem& item = FItems[i];
    const int top = static_cast<int>(i) * kRowHeight;
    // Rows below the client area are not drawn, and they cannot be scrolled into view.
    if (top >= ClientHeight()) break;
    const std::string text = ItemText(*item.Component);
    // The text column moves 16 px per level: depth 2 starts at 4 + 32 = 36.
    const int left = 4 + item.Depth * kIndent;
    const bool selected =
        std::find(FSelection.begin(), FSelection.end(), item.Component) != FSelection.end();
    // The tree's lines: from the parent's column down to the item.
    if (item.Depth > 0) {
      const int mid = top + kRowHeight / 2;
      // The connector is dotted every 2 px, starting in the parent's column at left - 12: for
      // depth 1, left = 20, the horizontal dots run from x = 8 to 16 at mid-height, and the
      // vertical ones run at x = 8 from the row's top down to mid-height.
      for (int x = left - kIndent + 4; x < left - 2; x += 2) canvas.SetPixel(x, mid, tk::clGray);
      for (int y = top; y <= mid; y += 2) canvas.SetPixel(left - kIndent + 4, y, tk::clGray);
    }
    // The highlight covers only the text plus 4 px, not the whole row.
    const int width = canvas.TextWidth(text) + 4;
    canvas.Brush().SetColor(selected ? tk::clHighlight : tk::clWindow);
    canvas.FillRect({left, top + 1, left + width, top + kRowHeight - 1});
    canvas.Font().SetColor(selected ? tk::clHighlightText : tk::clWindowText);
    canvas.Brush().SetStyle(tk::bsClear);
    // The text is centred vertically using the height of "Ag" within the 16 px row.
    canvas.TextOut(left + 2, top + (kRowHeight - canvas.TextHeight("Ag")) / 2, text);
    canvas.Brush().SetStyle(tk::bsSolid);
  }
}

}  // namespace kelo::designer

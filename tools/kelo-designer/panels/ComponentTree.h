#pragma once
// The component list: the designed form and its components as an indented tree, each under
// its parent, in the order the form stores them. A click or the arrow keys select.

#include <functional>
#include <vector>

#include "tk/controls/CustomControl.h"

namespace kelo::designer {

class TComponentTree : public tk::TCustomControl {
 public:
  static constexpr int kRowHeight = 16;
  static constexpr int kIndent = 16;

  explicit TComponentTree(tk::TComponent* owner);
  ~TComponentTree() override;

  // Lists `form` and its components again (after a change to the form); nullptr lists nothing.
  void SetRoot(tk::TComponent* form);
  // Marks the selected components; the tree does not call OnSelect for it.
  void SetSelection(const std::vector<tk::TComponent*>& selection);
  // Called with the component chosen by click or key.
  std::function<void(std::vector<tk::TComponent*>)> OnSelect;

  struct TItem {
    tk::TComponent* Component;
    int Depth;
  };
  const std::vector<TItem>& Items() const { return FItems; }
  // The text of an item: "KeloSpinEdit1: TKeloSpinEdit".
  static std::string ItemText(const tk::TComponent& component);
  // The index of the first selected item; -1 when none.
  int ItemIndex() const;

 protected:
  void Paint() override;
  void KeyDown(std::uint16_t& key, tk::TShiftState shift) override;
  void MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) override;
  void Notification(tk::TComponent* component, tk::TOperation operation) override;

 private:
  void Choose(int index);
  void Watch(tk::TComponent* component);

  tk::TComponent* FRoot = nullptr;
  std::vector<TItem> FItems;
  std::vector<tk::TComponent*> FSelection;
  std::vector<tk::TComponent*> FWatched;
};

}  // namespace kelo::designer

#pragma once
// The object inspector: the selected components' published properties as two columns, name
// and value, with an editor by type over the selected row's value. A change goes through the
// property's own writer, so the designed form shows it at once; then OnModified.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PropertyRows.h"
#include "tk/controls/CustomControl.h"

namespace tk {
class TEdit;
class TComboBox;
class TScrollBar;
}  // namespace tk

namespace kelo::designer {

class TPropertyGrid : public tk::TCustomControl {
 public:
  // Height of one row, in pixels.
  static constexpr int kRowHeight = 16;

  explicit TPropertyGrid(tk::TComponent* owner);
  ~TPropertyGrid() override;

  // Shows the properties that all of `selection` share; an empty selection shows nothing.
  void SetSelection(std::vector<tk::TComponent*> selection);
  const std::vector<tk::TComponent*>& Selection() const { return FSelection; }
  // Reads every shown value again (after the designer moved or sized a component).
  void RefreshValues();
  // Called after every change that the inspector made to a component.
  std::function<void()> OnModified;
  // Shows a refused value's message; a message box when not set.
  std::function<void(const std::string&)> OnError;

  const std::vector<TPropertyRow>& Rows() const { return FRows; }
  // The index of the row whose path (and, for a set element, caption) is given; -1 if none.
  int FindRow(const std::string& path, const std::string& element = {}) const;
  int RowIndex() const { return FRowIndex; }
  // Selects a row and puts its editor over the value; -1 selects none.
  void SetRowIndex(int index);
  // Opens or closes a nested object's or set's parts.
  void SetExpanded(int index, bool expanded);
  // The x of the line between the name and the value column; dragged with the mouse.
  int Splitter() const { return FSplitter; }
  void SetSplitter(int x);
  // The row's rectangle in client coordinates (it may lie outside when scrolled away).
  tk::TRect RowRect(int index) const;
  int TopRow() const { return FTopRow; }
  void SetTopRow(int row);

 protected:
  void Paint() override;
  void KeyDown(std::uint16_t& key, tk::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) override;
  void MouseMove(tk::TShiftState shift, int x, int y) override;
  void MouseUp(tk::TMouseButton button, tk::TShiftState shift, int x, int y) override;
  void BoundsChanged(const tk::TRect& oldBounds) override;
  void Notification(tk::TComponent* component, tk::TOperation operation) override;

 private:
  void Rebuild();
  void PlaceEditor();
  void UpdateScrollBar();
  int VisibleRows() const;
  int RowsWidth() const;
  // Applies `text` to every selected component; on a refusal reports it and restores what the
  // earlier components took, so that nothing is changed.
  bool Apply(const TPropertyRow& row, const std::string& text);
  void ApplyEditText();
  void ApplyComboText();
  void ReportError(const std::string& message);
  void MoveRow(int delta);

  std::vector<tk::TComponent*> FSelection;
  std::vector<TPropertyRow> FRows;
  std::set<std::string> FExpanded;
  int FRowIndex = -1;
  int FTopRow = 0;
  int FSplitter = 120;
  bool FDraggingSplitter = false;
  bool FSettingEditor = false;
  bool FUpdatingBar = false;
  tk::TEdit* FEdit = nullptr;
  tk::TComboBox* FCombo = nullptr;
  tk::TScrollBar* FScrollBar = nullptr;
};

}  // namespace kelo::designer

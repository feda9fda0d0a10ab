/*
 * Implements the object inspector grid: rows of property names and values for the selected
 * components, with a single in-place editor over the chosen row's value column. SetSelection and
 * Notification keep FSelection registered for free notifications and call Rebuild, which gets rows
 * from BuildPropertyRows using the expanded paths in FExpanded. SetRowIndex and SetTopRow keep the
 * chosen row in view and call PlaceEditor, which shows either the drop-down, when the row offers
 * choices, or the edit, filled with the row's value. Enter in an editor, a drop-down choice, or
 * leaving a changed edit runs Apply, which sets the text on every selected component and undoes
 * them all if one refuses it. FSettingEditor and FUpdatingBar stop the controls' own events from
 * feeding back while the grid sets them.
 */
#include "PropertyGrid.h"

#include <algorithm>

#include "PropertyText.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Edit.h"
#include "tk/controls/MessageDialog.h"
#include "tk/controls/ScrollBar.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ColorNames.h"
#include "tk/core/ComponentTracker.h"
#include "tk/core/Messages.h"
#include "tk/graphics/Color.h"

namespace kelo::designer {

namespace {

// Each nesting level moves a row's +/- box and its name 10 px to the right.
constexpr int kIndent = 10;       // per nesting level
constexpr int kGlyphSize = 9;     // the +/- box of an expandable row
constexpr int kSplitterGrip = 2;  // pixels either side of the column line that start a drag

// The names that a value's drop-down offers; empty for a value typed in an edit.
std::vector<std::string> Choices(const TPropertyRow& row) {
  // Set elements and Booleans always offer exactly these two names, which Apply compares against
  // "True".
  if (row.Kind == TRowKind::SetElement || row.Prop->Kind == tk::TTypeKind::Boolean)
    return {"False", "True"};
  if (row.Prop->Kind == tk::TTypeKind::Enumeration) return row.Prop->EnumNames;
  std::vector<std::string> names;
  // Colours without their own ToIdent list every entry of tk::kColorNames; colours with one fall
  // through to the number scan below.
  if (row.Prop->Kind == tk::TTypeKind::Color && !row.Prop->ToIdent) {
    for (const tk::TColorName& c : tk::kColorNames) names.emplace_back(c.Name);
    return names;
  }
  if (row.Prop->ToIdent) {
    // Named ordinals (cursors, charsets) are small numbers; these bounds hold them all.
    for (std::int64_t n = -64; n <= 255; ++n)
      if (std::optional<std::string> name = row.Prop->ToIdent(n)) names.push_back(*name);
  }
  // Each number that ToIdent names becomes a choice, in numeric order; other kinds return an empty
  // list, so PlaceEditor uses the plain edit.
  return names;
}

// Whether a typed value is taken besides the names: a colour or charset by number.
bool TypedValuesAllowed(const TPropertyRow& row) {
  // For these rows the combo uses csDropDown and accepts text that is not in the list; all others
  // use csDropDownList.
  return row.Kind == TRowKind::Property &&
         (row.Prop->Kind == tk::TTypeKind::Color || row.Prop->Kind == tk::TTypeKind::Integer);
}

bool Editable(const TPropertyRow& row) {
  // Set elements are edited as False/True; whole sets, class properties, string lists and any
  // other row kind, such as headers and events, are shown read-only.
  if (row.Kind == TRowKind::SetElement) return true;
  return row.Kind == TRowKind::Property && row.Prop->Kind != tk::TTypeKind::Class &&
         row.Prop->Kind != tk::TTypeKind::Set && row.Prop->Kind != tk::TTypeKind::Strings;
}

}  // namespace

TPropertyGrid::TPropertyGrid(tk::TComponent* owner) : tk::TCustomControl(owner) {
  SetTabStop(true);
  SetColor(tk::clBtnFace);
  FEdit = new tk::TEdit(this);
  FEdit->SetVisible(false);
  FEdit->SetParent(this);
  // Keys in the edit: Enter applies, Escape restores the row's value by placing the editor again,
  // and Up/Down move to another row; setting key to 0 stops the edit from handling them as well.
  FEdit->SetOnKeyDown([this](tk::TObject*, std::uint16_t& key, tk::TShiftState) {
    if (key == tk::VK_RETURN) {
      key = 0;
      ApplyEditText();
    } else if (key == tk::VK_ESCAPE) {
      key = 0;
      PlaceEditor();
    } else if (key == tk::VK_UP || key == tk::VK_DOWN) {
      const int delta = key == tk::VK_UP ? -1 : 1;
      key = 0;
      MoveRow(delta);
    }
  });
  FCombo = new tk::TComboBox(this);
  FCombo->SetVisible(false);
  FCombo->SetParent(this);
  FCombo->SetOnSelect([this](tk::TObject*) {
    // Selections made while PlaceEditor fills the combo are ignored, so only the user's choice
    // applies.
    if (!FSettingEditor) ApplyComboText();
  });
  FScrollBar = new tk::TScrollBar(this);
  FScrollBar->SetKind(tk::sbVertical);
  FScrollBar->SetParent(this);
  FScrollBar->SetOnChange([this](tk::TObject*) {
    // Changes that UpdateScrollBar makes while setting the bar are ignored here.
    if (!FUpdatingBar) SetTopRow(FScrollBar->Position());
  });
}

TPropertyGrid::~TPropertyGrid() {
  for (tk::TComponent* c : FSelection) c->RemoveFreeNotification(this);
}

void TPropertyGrid::SetSelection(std::vector<tk::TComponent*> selection) {
  // Each old component is released and each new one registered, so Notification hears of frees
  // only for the current selection.
  for (tk::TComponent* c : FSelection) c->RemoveFreeNotification(this);
  FSelection = std::move(selection);
  for (tk::TComponent* c : FSelection) c->FreeNotification(this);
  // The chosen row's path is read before Rebuild replaces FRows; it is empty when no row is
  // chosen.
  const std::string path = FRowIndex >= 0 && FRowIndex < static_cast<int>(FRows.size())
                               ? FRows[static_cast<std::size_t>(FRowIndex)].Path
                               : std::string();
  Rebuild();
  // The same property stays selected from one component to the next, as one goes through them.
  const int same = FindRow(path);
  // Falls back to the first row, or to -1 when nothing is listed.
  SetRowIndex(same >= 0 ? same : (FRows.empty() ? -1 : 0));
}

void TPropertyGrid::Notification(tk::TComponent* component, tk::TOperation operation) {
  tk::TCustomControl::Notification(component, operation);
  if (operation != tk::TOperation::opRemove) return;
  const auto it = std::find(FSelection.begin(), FSelection.end(), component);
  // Frees of components outside the selection are ignored.
  if (it == FSelection.end()) return;
  FSelection.erase(it);
  Rebuild();
  // Keeps the same index, clamped to the new last row: row 12 in a list that shrinks to 10 rows
  // becomes row 9.
  SetRowIndex(FRows.empty() ? -1 : std::min(FRowIndex, static_cast<int>(FRows.size()) - 1));
}

void TPropertyGrid::Rebuild() {
  // FExpanded holds paths, so sub-properties that were open stay open across rebuilds.
  FRows = BuildPropertyRows(FSelection, FExpanded);
  // This clamps only to the last row; SetTopRow applies the stricter limit when scrolling.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, static_cast<int>(FRows.size()) - 1));
  UpdateScrollBar();
  Invalidate();
}

void TPropertyGrid::RefreshValues() {
  // PlaceEditor then reloads the editor from the refreshed rows, which discards any text typed
  // into the edit.
  RefreshPropertyValues(FRows, FSelection);
  PlaceEditor();
  Invalidate();
}

int TPropertyGrid::FindRow(const std::string& path, const std::string& element) const {
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const TPropertyRow& row = FRows[i];
    // Headers never match. Without an element the property's own row is found, not one of its set
    // elements; with an element, the element row whose caption equals it is found.
    if (row.Path != path || row.Kind == TRowKind::Header) continue;
    if (element.empty() ? row.Kind != TRowKind::SetElement : row.Caption == element)
      return static_cast<int>(i);
  }
  return -1;
}

void TPropertyGrid::SetRowIndex(int index) {
  // Any index out of range becomes -1, meaning no row and no editor.
  FRowIndex = index >= 0 && index < static_cast<int>(FRows.size()) ? index : -1;
  if (FRowIndex >= 0) {
    // Scrolls only as far as needed: with 10 visible rows and the top at 0, choosing row 14 sets
    // the top to 5, making it the bottom row.
    if (FRowIndex < FTopRow) SetTopRow(FRowIndex);
    if (FRowIndex >= FTopRow + VisibleRows()) SetTopRow(FRowIndex - VisibleRows() + 1);
  }
  PlaceEditor();
  Invalidate();
}

void TPropertyGrid::SetExpanded(int index, bool expanded) {
  if (index < 0 || index >= static_cast<int>(FRows.size())) return;
  const TPropertyRow& row = FRows[static_cast<std::size_t>(index)];
  if (!row.Expandable || row.Expanded == expanded) return;
  // Because FExpanded is keyed by path, the state survives Rebuild.
  if (expanded)
    FExpanded.insert(row.Path);
  else
    FExpanded.erase(row.Path);
  Rebuild();
  // SetRowIndex places the editor again over the rebuilt rows.
  SetRowIndex(index);
}

void TPropertyGrid::SetSplitter(int x) {
  // Keeps both columns at least 20 px wide: in a 200 px row area the line stays within 20 to 180,
  // and a narrower area pins it at 20.
  FSplitter = std::clamp(x, 20, std::max(20, RowsWidth() - 20));
  PlaceEditor();
  Invalidate();
}

tk::TRect TPropertyGrid::RowRect(int index) const {
  // Tops are relative to FTopRow, so rows above it get negative tops.
  const int top = (index - FTopRow) * kRowHeight;
  return {0, top, RowsWidth(), top + kRowHeight};
}

void TPropertyGrid::SetTopRow(int row) {
  // The top goes no further than the row count minus the visible rows: 30 rows with 10 visible
  // allows tops 0 to 20, so there is no empty space below the last row.
  row = std::clamp(row, 0, std::max(0, static_cast<int>(FRows.size()) - VisibleRows()));
  if (row == FTopRow) return;
  FTopRow = row;
  UpdateScrollBar();
  PlaceEditor();
  Invalidate();
}

int TPropertyGrid::VisibleRows() const {
  // At least 1, so the scroll arithmetic still works in a control shorter than one row.
  return std::max(1, ClientHeight() / kRowHeight);
}

int TPropertyGrid::RowsWidth() const {
  // The scroll bar's width is taken off only while the bar shows.
  return std::max(0, ClientWidth() - (FScrollBar->Visible() ? FScrollBar->Width() : 0));
}

void TPropertyGrid::UpdateScrollBar() {
  const int extra = static_cast<int>(FRows.size()) - VisibleRows();
  FScrollBar->SetVisible(extra > 0);
  if (extra <= 0) return;
  // The bar's range is the rows, its page the rows in view: its last position shows the last
  // row at the bottom. Its OnChange must not scroll back while it is being set.
  FUpdatingBar = true;
  // Example: 30 rows with 10 visible give a range of 0..29, a page of 10 and a large change of 9,
  // so the thumb's last position is 20, matching SetTopRow's limit.
  FScrollBar->SetPageSize(0);
  FScrollBar->SetParams(FTopRow, 0, static_cast<int>(FRows.size()) - 1);
  FScrollBar->SetLargeChange(std::max(1, VisibleRows() - 1));
  FScrollBar->SetPageSize(VisibleRows());
  FUpdatingBar = false;
}

void TPropertyGrid::BoundsChanged(const tk::TRect& oldBounds) {
  tk::TCustomControl::BoundsChanged(oldBounds);
  // A bar that has no width yet gets 16 px; it runs the full height along the right edge.
  const int width = FScrollBar->Width() > 0 ? FScrollBar->Width() : 16;
  FScrollBar->SetBounds(ClientWidth() - width, 0, width, ClientHeight());
  // The number of visible rows follows the height, so the bar and the editor are fitted again.
  UpdateScrollBar();
  PlaceEditor();
}

void TPropertyGrid::PlaceEditor() {
  // FSettingEditor stays true until the end, so the combo's OnSelect, fired by SetItemIndex below,
  // applies nothing.
  FSettingEditor = true;
  const bool hasRow = FRowIndex >= 0 && FRowIndex < static_cast<int>(FRows.size());
  const TPropertyRow* row = hasRow ? &FRows[static_cast<std::size_t>(FRowIndex)] : nullptr;
  const bool visible =
      row && Editable(*row) && FRowIndex >= FTopRow && FRowIndex < FTopRow + VisibleRows();
  const std::vector<std::string> choices = visible ? Choices(*row) : std::vector<std::string>{};
  // r is used only when an editor shows, so RowRect(-1) does no harm.
  const tk::TRect r = RowRect(FRowIndex);
  const bool combo = visible && !choices.empty();
  const bool edit = visible && choices.empty();
  if (combo) {
    FCombo->SetStyle(TypedValuesAllowed(*row) ? tk::csDropDown : tk::csDropDownList);
    if (tk::TCustomEdit* typed = FCombo->Edit()) {
      // A typed value (a colour by number) applies with Enter, as in the row's edit.
      typed->SetOnKeyDown([this](tk::TObject*, std::uint16_t& key, tk::TShiftState) {
        if (key == tk::VK_RETURN) {
          key = 0;
          ApplyComboText();
        } else if (key == tk::VK_ESCAPE) {
          key = 0;
          PlaceEditor();
        }
      });
    }
    FCombo->Items().Clear();
    for (const std::string& name : choices) FCombo->Items().Add(name);
    FCombo->SetBounds(FSplitter + 1, r.Top, RowsWidth() - FSplitter - 1, FCombo->Height());
    // An exact match selects that item; otherwise, such as a colour given as a number, the value
    // is shown as text.
    FCombo->SetItemIndex(FCombo->Items().IndexOf(row->Value));
    if (FCombo->ItemIndex() < 0) FCombo->SetText(row->Value);
  }
  if (edit) {
    FEdit->SetBounds(FSplitter + 1, r.Top, RowsWidth() - FSplitter - 1, kRowHeight);
    FEdit->SetText(row->Value);
    // The whole text is selected so that typing replaces it.
    FEdit->SelectAll();
  }
  // The editor that goes away first hands the focus back, so that no hidden control keeps it.
  if (!combo && FCombo->Visible() && FCombo->Focused()) SetFocus();
  if (!edit && FEdit->Visible() && FEdit->Focused()) SetFocus();
  // Visibility changes last, after focus has left any control that is about to hide.
  FCombo->SetVisible(combo);
  FEdit->SetVisible(edit);
  FSettingEditor = false;
}

void TPropertyGrid::ReportError(const std::string& message) {
  // OnError lets the host show errors its own way; without it, a message dialog titled "Object
  // Inspector" appears.
  if (OnError)
    OnError(message);
  else
    tk::MessageDialog(this, message, "Object Inspector", tk::MB_OK | tk::MB_ICONERROR);
}

bool TPropertyGrid::Apply(const TPropertyRow& row, const std::string& text) {
  std::vector<std::pair<tk::TComponent*, std::string>> before;
  std::string error;
  for (tk::TComponent* c : FSelection) {
    std::string value = text;
    if (row.Kind == TRowKind::Property && row.Prop->Kind == tk::TTypeKind::String)
      value = StringLiteral(text);
    if (row.Kind == TRowKind::SetElement)
      value = SetWithElement(*row.Prop, PropertyText(*c, row.Path), row.Bit, text == "True");
    const std::string old = PropertyText(*c, row.Path);
    // Components that already hold the value are skipped and not recorded, so the undo leaves them
    // alone.
    if (value == old) continue;
    error = ApplyPropertyText(*c, row.Path, value);
    // The first refusal stops the loop, and the components after it are never tried.
    if (!error.empty()) break;
    before.emplace_back(c, old);
  }
  if (!error.empty()) {
    // The components that took the value give it back: a refused value changes nothing. The
    // edit keeps what was typed, to be corrected.
    for (auto& [c, old] : before) ApplyPropertyText(*c, row.Path, old);
    // The typed text is saved because RefreshValues places the edit again with the stored value.
    const std::string typed = FEdit->Text();
    RefreshValues();
    if (FEdit->Visible()) FEdit->SetText(typed);
    // ReportError runs the host's handler or a dialog; the tracker shows whether the grid still
    // exists before the edit is focused again.
    tk::TComponentTracker alive(this);
    ReportError(error);
    if (!alive.Deleted() && FEdit->Visible() && FEdit->CanFocus()) FEdit->SetFocus();
    return false;
  }
  RefreshValues();
  tk::TComponentTracker alive(this);
  if (OnModified) OnModified();
  // Returns false for a refused value, or when OnModified deleted the grid, so MoveRow stops
  // before touching members.
  return !alive.Deleted();
}

void TPropertyGrid::ApplyEditText() {
  if (FRowIndex < 0 || !FEdit->Visible()) return;
  // A copy rather than a reference: Apply refreshes FRows and calls out to the host while it still
  // reads row.
  const TPropertyRow row = FRows[static_cast<std::size_t>(FRowIndex)];
  // Unchanged text applies nothing, so Enter on an untouched value does not fire OnModified.
  if (FEdit->Text() != row.Value) Apply(row, FEdit->Text());
}

void TPropertyGrid::ApplyComboText() {
  if (FRowIndex < 0 || !FCombo->Visible()) return;
  const TPropertyRow row = FRows[static_cast<std::size_t>(FRowIndex)];
  // The combo's text is always passed on; Apply then skips each component that already holds it.
  Apply(row, FCombo->Text());
}

void TPropertyGrid::MoveRow(int delta) {
  if (FRows.empty()) return;
  if (FEdit->Visible() && FEdit->Focused()) {
    const TPropertyRow row = FRows[static_cast<std::size_t>(FRowIndex)];
    // A changed edit is applied before leaving the row; if Apply returns false the row stays put,
    // so the refused text can be corrected.
    if (FEdit->Text() != row.Value && !Apply(row, FEdit->Text())) return;
  }
  int index = std::clamp(FRowIndex + delta, 0, static_cast<int>(FRows.size()) - 1);
  // The section title is not a row one stops on.
  if (FRows[static_cast<std::size_t>(index)].Kind == TRowKind::Header)
    index = std::clamp(index + delta, 0, static_cast<int>(FRows.size()) - 1);
  // Focus is read before SetRowIndex, because PlaceEditor may hide the edit and hand focus to the
  // grid; the new row's edit gets focus back if it has one.
  const bool editing = (FEdit->Visible() && FEdit->Focused());
  SetRowIndex(index);
  if (editing && FEdit->Visible()) FEdit->SetFocus();
}

void TPropertyGrid::KeyDown(std::uint16_t& key, tk::TShiftState shift) {
  tk::TCustomControl::KeyDown(key, shift);
  switch (key) {
    case tk::VK_UP:
    case tk::VK_DOWN:
      MoveRow(key == tk::VK_UP ? -1 : 1);
      key = 0;
      break;
    case tk::VK_RETURN: {
      key = 0;
      if (FRowIndex < 0) break;
      const TPropertyRow& row = FRows[static_cast<std::size_t>(FRowIndex)];
      // Enter toggles an expandable row; otherwise it moves focus into whichever editor is
      // showing.
      if (row.Expandable) {
        SetExpanded(FRowIndex, !row.Expanded);
      } else if (FEdit->Visible()) {
        FEdit->SetFocus();
        FEdit->SelectAll();
      } else if (FCombo->Visible()) {
        FCombo->SetFocus();
      }
      break;
    }
    default:
      break;
  }
}

void TPropertyGrid::KeyPress(char32_t& key) {
  tk::TCustomControl::KeyPress(key);
  // '+' expands and '-' collapses the chosen row; SetExpanded ignores rows that are not expandable
  // or already in that state.
  if ((key == U'+' || key == U'-') && FRowIndex >= 0) {
    SetExpanded(FRowIndex, key == U'+');
    key = 0;
  }
}

void TPropertyGrid::MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
  tk::TCustomControl::MouseDown(button, shift, x, y);
  if (button != tk::mbLeft) return;
  // A press within 2 px of the column line starts a drag: with the line at 120, x from 118 to 122.
  // Mouse capture keeps MouseMove events coming outside the control.
  if (std::abs(x - FSplitter) <= kSplitterGrip) {
    FDraggingSplitter = true;
    SetMouseCapture(true);
    return;
  }
  if (CanFocus()) SetFocus();
  // The row under the pointer is counted from FTopRow: with the top at 5 and 16 px rows, y = 35 is
  // row 7.
  const int index = FTopRow + y / kRowHeight;
  if (y < 0 || index >= static_cast<int>(FRows.size())) return;
  const TPropertyRow& row = FRows[static_cast<std::size_t>(index)];
  if (row.Kind == TRowKind::Header) return;
  const int glyphLeft = 2 + row.Depth * kIndent;
  // The hit area is the box plus 2 px to its right, in the name column only; clicking it toggles
  // without choosing the row.
  if (row.Expandable && x < FSplitter && x >= glyphLeft && x < glyphLeft + kGlyphSize + 2) {
    SetExpanded(index, !row.Expanded);
    return;
  }
  SetRowIndex(index);
  // A click in the value column also puts the caret into the edit, with its text selected.
  if (x > FSplitter && FEdit->Visible()) {
    FEdit->SetFocus();
    FEdit->SelectAll();
  }
}

void TPropertyGrid::MouseMove(tk::TShiftState shift, int x, int y) {
  tk::TCustomControl::MouseMove(shift, x, y);
  // SetSplitter clamps the dragged position, so the line cannot leave the row area.
  if (FDraggingSplitter) SetSplitter(x);
}

void TPropertyGrid::MouseUp(tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
  tk::TCustomControl::MouseUp(button, shift, x, y);
  if (!FDraggingSplitter) return;
  FDraggingSplitter = false;
  SetMouseCapture(false);
}

void TPropertyGrid::Paint() {
  tk::TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  canvas.Brush().SetColor(tk::clBtnFace);
  canvas.FillRect(ClientRect());
  const int width = RowsWidth();
  // One extra row is drawn so that a partly visible row at the bottom still shows.
  const int last = std::min(static_cast<int>(FRows.size()), FTopRow + VisibleRows() + 1);
  for (int i = FTopRow; i < last; ++i) {
    const TPropertyRow& row = FRows[static_cast<std::size_t>(i)];
    const tk::TRect r = RowRect(i);
    const int textTop = r.Top + (kRowHeight - canvas.TextHeight("Ag")) / 2;
    tk::TFontStyles style;
    if (row.Kind == TRowKind::Header) {
      canvas.Brush().SetColor(tk::clBtnShadow);
      canvas.FillRect(r);
      style.Include(tk::TFontStyle::fsBold);
      canvas.Font().SetStyle(style);
      canvas.Font().SetColor(tk::clBtnHighlight);
      canvas.Brush().SetStyle(tk::bsClear);
      canvas.TextOut(4, textTop, row.Caption);
      canvas.Brush().SetStyle(tk::bsSolid);
      continue;
    }
    const bool selected = i == FRowIndex;
    // The name leaves room for the box whether or not the row has one, so names line up per depth:
    // depth 1 starts at 2 + 10 + 9 + 3 = 24.
    const int nameLeft = 2 + row.Depth * kIndent + kGlyphSize + 3;
    if (selected) {
      canvas.Brush().SetColor(tk::clHighlight);
      // The highlight covers only the name column, stopping short of the column line.
      canvas.FillRect({0, r.Top, FSplitter - 1, r.Bottom - 1});
    }
    if (row.Expandable) {
      // The classic +/- box: a framed square with a bar, and a second bar while closed.
      const int gx = 2 + row.Depth * kIndent;
      const int gy = r.Top + (kRowHeight - kGlyphSize) / 2;
      canvas.Brush().SetColor(tk::clWindow);
      canvas.FillRect({gx, gy, gx + kGlyphSize, gy + kGlyphSize});
      canvas.Brush().SetColor(tk::clBtnShadow);
      canvas.FrameRect({gx, gy, gx + kGlyphSize, gy + kGlyphSize});
      canvas.Brush().SetColor(tk::clWindowText);
      // The bars sit 4 px into the 9 px box, crossing at its centre.
      canvas.FillRect({gx + 2, gy + 4, gx + kGlyphSize - 2, gy + 5});
      if (!row.Expanded) canvas.FillRect({gx + 4, gy + 2, gx + 5, gy + kGlyphSize - 2});
    }
    canvas.Brush().SetStyle(tk::bsClear);
    canvas.Font().SetStyle(style);
    canvas.Font().SetColor(selected
                               ? tk::clHighlightText
                               : (row.Kind == TRowKind::Event ? tk::clGrayText : tk::clBtnText));
    // TextRect clips the name to its column, so long names do not run into the values.
    canvas.TextRect({0, r.Top, FSplitter - 1, r.Bottom}, nameLeft, textTop, row.Caption);
    // Bold is added after the name is drawn, so only the value of a modified row is bold.
    if (row.Modified) style.Include(tk::TFontStyle::fsBold);
    canvas.Font().SetStyle(style);
    canvas.Font().SetColor(tk::clNavy);
    canvas.TextRect({FSplitter + 1, r.Top, width, r.Bottom}, FSplitter + 3, textTop, row.Value);
    canvas.Brush().SetStyle(tk::bsSolid);
    // The dotted line under each row.
    for (int x = 0; x < width; x += 2) canvas.SetPixel(x, r.Bottom - 1, tk::clBtnShadow);
  }
  // The column line, sunken: shadow then highlight.
  const int bottom = std::min(ClientHeight(), (last - FTopRow) * kRowHeight);
  canvas.Brush().SetColor(tk::clBtnShadow);
  canvas.FillRect({FSplitter - 1, 0, FSplitter, bottom});
  canvas.Brush().SetColor(tk::clBtnHighlight);
  canvas.FillRect({FSplitter, 0, FSplitter + 1, bottom});
}

}  // namespace kelo::designer

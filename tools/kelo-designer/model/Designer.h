#pragma once
// The designer's model: the designed form, the selection and every command that changes the
// form. It runs without a display; the design surface turns mouse and keys into these calls and
// the panels read and write through them.
//
// Each change ends in NotifyModified, which records the form's text form on the undo stack; undo
// and redo rebuild the form from such a snapshot, keeping the selection by component names.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AlignRects.h"
#include "UndoStack.h"
#include "tk/controls/Form.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/FormTree.h"
#include "tk/window/DesignerHook.h"

namespace kelo::designer {

class TDesigner {
 public:
  // `classes` are those a form may name (kept by reference); `hook` takes the designed form's
  // input (may be nullptr for a model without a surface).
  TDesigner(const tk::TClassRegistry& classes, tk::IDesignerHook* hook);
  ~TDesigner();
  TDesigner(const TDesigner&) = delete;
  TDesigner& operator=(const TDesigner&) = delete;

  // ---- the document
  // An empty form named Form1 (class TForm1, as the classic designer names a new form's class).
  void NewForm();
  // Reads a description in either format. On error throws (tk::EReadError with the reader's
  // message) and keeps the current form as it was.
  void OpenForm(const std::vector<std::uint8_t>& bytes);
  // The description as the form writer writes it, text or binary ("TPF0").
  std::string FormText() const;
  std::vector<std::uint8_t> FormBinary() const;
  // The class name that the description gives the form ("TForm1"); the designed form itself is
  // a TForm unless that class is registered.
  const std::string& FormClassName() const { return FFormClassName; }
  bool Modified() const { return FUndo.Modified(); }
  void MarkSaved() { FUndo.MarkSaved(); }
  tk::TForm* DesignedForm() const { return FForm; }
  // After New, Open, undo, redo and paste: the designed form is a new object.
  std::function<void()> OnFormReplaced;

  // ---- selection
  const std::vector<tk::TComponent*>& Selection() const { return FSelection; }
  void SetSelection(std::vector<tk::TComponent*> selection);
  // A click: selects `component` alone, or with `add` (Shift) adds it or takes it out.
  void ClickSelect(tk::TComponent* component, bool add);
  // The rubber band: the controls of `container` that `rect` (its client coordinates) meets; the
  // container itself when none.
  void SelectInRect(tk::TWinControl* container, const tk::TRect& rect, bool add);
  bool IsSelected(const tk::TComponent* component) const;
  std::function<void()> OnSelectionChanged;

  // ---- creating
  // The class that the next click or drag on the form places (a palette pick); nullptr when none.
  void StartPlacing(const tk::TClassInfo* cls) { FPlacing = cls; }
  const tk::TClassInfo* Placing() const { return FPlacing; }
  // The control that would hold a control placed at `p` (form client coordinates): the deepest
  // panel, group box or other control that accepts controls, else the form.
  tk::TWinControl* ContainerAt(tk::TPoint p) const;
  // Creates a component of `cls` in `container` with a unique name and selects it: at `rect`
  // (the container's client coordinates) when `sized`, else at its top-left with the class's own
  // size. Ends placing. Returns the component.
  tk::TComponent* Place(const tk::TClassInfo& cls, tk::TWinControl* container,
                        const tk::TRect& rect, bool sized);

  // ---- editing the selection
  void MoveSelection(int dx, int dy);
  void ResizeSelection(int dw, int dh);
  void DeleteSelection();
  void Align(TAlignCommand command);
  // Moves the selected windowed control to `order` among its siblings' tab stops.
  void SetTabOrder(int order);
  // Moves it `delta` places earlier (negative) or later in the tab order.
  void ShiftTabOrder(int delta);
  // The clipboard text of the selection (components whose parent is selected travel with it).
  std::string CopyText() const;
  std::string CutText();
  // Pastes the blocks of `text` into the selected container (the form when none is selected),
  // renaming clashing names, and selects them. Throws tk::EReadError with nothing changed.
  void Paste(std::string_view text);

  // ---- undo
  // Records the form's state after a change made by anyone (the surface, the inspector).
  void NotifyModified();
  bool CanUndo() const { return FUndo.CanUndo(); }
  bool CanRedo() const { return FUndo.CanRedo(); }
  void Undo();
  void Redo();

  // Keyboard commands of the design surface: Ctrl+arrows move by 1, Shift+arrows resize by 1,
  // Delete, Ctrl+C/X/V, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, Escape selects the parent. Returns
  // whether the key was a command.
  bool KeyCommand(std::uint16_t key, tk::TShiftState shift);

 private:
  // The description of the form as the writer gives it, with the form's own class name.
  tk::TFormNode Describe() const;
  // Builds a designed form from `node` and puts it in place of the current one. Throws with the
  // current form kept.
  void Replace(tk::TFormNode node, std::vector<std::string> selectNames);
  // Undo and redo: the form rebuilt from a snapshot, with a selection.
  void Rebuild(const std::string& state);
  std::vector<tk::TControl*> SelectedControls() const;
  void SelectionChanged();

  const tk::TClassRegistry& FClasses;
  tk::IDesignerHook* FHook;
  tk::TForm* FForm = nullptr;
  // Replaced forms, freed at the next replacement (see Replace).
  std::vector<tk::TForm*> FRetired;
  std::string FFormClassName;
  // Whether the description stored Visible = True for the form.
  bool FFormStoredVisible = false;
  std::vector<tk::TComponent*> FSelection;
  const tk::TClassInfo* FPlacing = nullptr;
  TUndoStack FUndo;
};

}  // namespace kelo::designer

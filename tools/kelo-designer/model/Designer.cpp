/*
 * Holds the designed form and its selection, and carries out the edits on them. Open, paste, undo
 * and redo go through Replace, which builds a new form object from a description and retires the
 * old one, while other edits change the live controls. Each edit ends in NotifyModified, which
 * writes the form back to text and records it on the undo stack with the selected names. The
 * selection holds raw component pointers, so every replacement rebuilds it by name and a deletion
 * clears it first.
 */
#include "Designer.h"

#include <algorithm>

#include "ClipboardText.h"
#include "ComponentNames.h"
#include "FormFile.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/core/Strings.h"
#include "tk/window/Clipboard.h"
#include "tk/window/WinControl.h"

namespace kelo::designer {

namespace {

// Unless a class named TForm1 is registered, Replace reads this as a plain TForm, and
// FFormClassName keeps TForm1 for writing.
constexpr const char* kNewFormText =
    "object Form1: TForm1\n"
    "  Left = 200\n"
    "  Top = 120\n"
    "  Width = 320\n"
    "  Height = 240\n"
    "  Caption = 'Form1'\n"
    "end\n";

// The comparisons are strict, so rectangles that only share an edge, such as a.Right == b.Left ==
// 10, do not meet.
bool Intersects(const tk::TRect& a, const tk::TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Whether a parent of `control` (below the form) is in `selection`.
bool ParentSelected(const tk::TControl* control, const std::vector<tk::TComponent*>& selection) {
  for (const tk::TControl* p = control->Parent(); p != nullptr; p = p->Parent())
    if (std::find(selection.begin(), selection.end(), p) != selection.end()) return true;
  return false;
}

// `control` and the controls inside it that `form` owns, the innermost first.
void CollectForDeletion(tk::TControl* control, const tk::TForm* form,
                        std::vector<tk::TComponent*>& out) {
  // Children are visited last to first, and each is collected before its parent. Deleting in list
  // order therefore frees inner controls before the control that holds them.
  if (const tk::TWinControl* win = control->AsWinControl())
    for (int i = win->ControlCount() - 1; i >= 0; --i)
      if (win->Controls(i)->Owner() == form) CollectForDeletion(win->Controls(i), form, out);
  // A control that is selected and also inside another selected control is reached twice; this
  // check keeps one entry so it is deleted once.
  if (std::find(out.begin(), out.end(), control) == out.end()) out.push_back(control);
}

}  // namespace

TDesigner::TDesigner(const tk::TClassRegistry& classes, tk::IDesignerHook* hook)
    : FClasses(classes), FHook(hook) {
  // FForm is set here and never becomes null afterwards. Methods such as ContainerAt and Describe
  // dereference it without a check.
  NewForm();
}

TDesigner::~TDesigner() {
  // The hook is detached before the form is freed, as Replace does with a form it discards.
  if (FForm) FForm->SetDesigner(nullptr);
  delete FForm;
  for (tk::TForm* form : FRetired) delete form;
}

// ---- the document --------------------------------------------------------------------------

void TDesigner::NewForm() {
  Replace(tk::ReadTextForm(kNewFormText), {});
  // Replace records nothing, so the stack is reset to the new text: it becomes the saved state,
  // with nothing to undo.
  FUndo.Reset(FormText());
}

void TDesigner::OpenForm(const std::vector<std::uint8_t>& bytes) {
  // If parsing or Replace throws, the stack is not reset, and the old form and its history stay.
  Replace(kelo::form::ParseForm(bytes), {});
  FUndo.Reset(FormText());
}

tk::TFormNode TDesigner::Describe() const {
  tk::TFormNode node = tk::DescribeComponent(*FForm);
  // The designed object may be a plain TForm (see Replace), so the class name the description gave
  // is put back.
  node.ClassName = FFormClassName;
  // The designer shows the form to edit it; that is not the form's own Visible, which stays as
  // the description had it.
  if (!FFormStoredVisible)
    std::erase_if(node.Properties, [](const tk::TFormProperty& p) {
      return tk::CompareText(p.Name, "Visible") == 0;
    });
  return node;
}

std::string TDesigner::FormText() const {
  return tk::WriteTextForm(Describe());
}

std::vector<std::uint8_t> TDesigner::FormBinary() const {
  return kelo::form::ToBinary(Describe());
}

void TDesigner::Replace(tk::TFormNode node, std::vector<std::string> selectNames) {
  const std::string className = node.ClassName;
  const tk::TClassInfo* cls = FClasses.Find(className);
  const tk::TClassInfo& formClass = tk::TForm::StaticClass();
  // An unknown class is accepted and read as a TForm, but a known class must derive from TForm.
  if (cls && !cls->InheritsFrom(formClass))
    throw tk::EReadError("Error reading " + (node.Name.empty() ? className : node.Name) +
                         ": Class " + className + " is not a form class");
  // A program's own form class (TForm1) is not registered here: its form is read as a TForm,
  // and written back under its own class name.
  if (!cls || !cls->Factory()) node.ClassName = formClass.Name();
  // A registered class with a factory is built by that factory; any other class is created as a
  // plain TForm.
  tk::TComponent* created =
      cls && cls->Factory() ? cls->Factory()(nullptr) : new tk::TForm(nullptr);
  // The factory's object may still not be a form; it is freed before throwing.
  auto* form = dynamic_cast<tk::TForm*>(created);
  if (!form) {
    delete created;
    throw tk::EReadError("Class " + className + " is not a form class");
  }
  form->SetDesigning(true);
  form->SetDesigner(FHook);
  // No member has changed before this read succeeds, so a failure leaves the current form, the
  // selection and the retired list as they were.
  try {
    tk::ReadComponent(node, *form, FClasses);
  } catch (...) {
    form->SetDesigner(nullptr);
    delete form;
    throw;
  }
  // The old form may be the one whose message led here (a key on the surface): it is hidden and
  // freed only by the next replacement, once that message is long done.
  for (tk::TForm* retired : FRetired) delete retired;
  FRetired.clear();
  tk::TForm* old = FForm;
  // Visibility is read before the swap, so the new form is shown only if the old one was showing.
  const bool showing = old && old->Visible();
  FForm = form;
  FFormClassName = className;
  // Only an explicit Visible = True counts. When this is false, Describe drops Visible from the
  // output.
  FFormStoredVisible =
      std::any_of(node.Properties.begin(), node.Properties.end(), [](const tk::TFormProperty& p) {
        return tk::CompareText(p.Name, "Visible") == 0 && p.Value.Type == tk::TValueType::vaTrue;
      });
  FPlacing = nullptr;
  FSelection.clear();
  // Names not found in the new form are skipped. A name equal to the form's own name selects the
  // form.
  for (const std::string& name : selectNames) {
    if (tk::CompareText(name, FForm->Name()) == 0)
      FSelection.push_back(FForm);
    else if (tk::TComponent* c = FForm->FindComponent(name))
      FSelection.push_back(c);
  }
  if (old) {
    old->SetDesigner(nullptr);
    if (showing) {
      // The new window takes the old one's place.
      FForm->SetBounds(old->Left(), old->Top(), FForm->Width(), FForm->Height());
      old->Hide();
    }
    FRetired.push_back(old);
  }
  if (showing) FForm->Show();
  if (OnFormReplaced) OnFormReplaced();
  // This fires even when the names give back an equal-looking selection, because the pointers now
  // belong to a new form.
  SelectionChanged();
}

// ---- selection -----------------------------------------------------------------------------

void TDesigner::SelectionChanged() {
  if (OnSelectionChanged) OnSelectionChanged();
}

void TDesigner::SetSelection(std::vector<tk::TComponent*> selection) {
  // Nulls are dropped first. A vector equal to the current one (same pointers in the same order)
  // raises no event.
  std::erase(selection, nullptr);
  if (selection == FSelection) return;
  FSelection = std::move(selection);
  SelectionChanged();
}

bool TDesigner::IsSelected(const tk::TComponent* component) const {
  return std::find(FSelection.begin(), FSelection.end(), component) != FSelection.end();
}

void TDesigner::ClickSelect(tk::TComponent* component, bool add) {
  std::vector<tk::TComponent*> next = FSelection;
  if (add) {
    // The form does not mix with its controls in a selection.
    std::erase(next, FForm);
    if (component == FForm)
      next = {FForm};
    else if (IsSelected(component))
      std::erase(next, component);
    else
      next.push_back(component);
  } else if (!IsSelected(component)) {
    // This runs only for an unselected component. A plain click on a selected one leaves the whole
    // selection as it is.
    next = {component};
  }
  SetSelection(std::move(next));
}

void TDesigner::SelectInRect(tk::TWinControl* container, const tk::TRect& rect, bool add) {
  std::vector<tk::TComponent*> next;
  if (add) {
    next = FSelection;
    std::erase(next, FForm);
  }
  for (int i = 0; i < container->ControlCount(); ++i) {
    tk::TControl* c = container->Controls(i);
    // Only the container's direct controls that the form owns are considered. With `add`, a
    // selected control that the band meets is taken out instead of added.
    if (c->Owner() == FForm && Intersects(c->BoundsRect(), rect) && !IsSelected(c))
      next.push_back(c);
    else if (c->Owner() == FForm && add && IsSelected(c) && Intersects(c->BoundsRect(), rect))
      std::erase(next, c);
  }
  // An empty result selects the container, so the band never leaves the selection empty.
  if (next.empty()) next.push_back(container);
  SetSelection(std::move(next));
}

std::vector<tk::TControl*> TDesigner::SelectedControls() const {
  std::vector<tk::TControl*> controls;
  // Non-controls, the form and any control with a selected ancestor are left out. Commands
  // therefore act only on the outermost selected controls, in selection order.
  for (tk::TComponent* c : FSelection)
    if (auto* control = dynamic_cast<tk::TControl*>(c);
        control && control != FForm && !ParentSelected(control, FSelection))
      controls.push_back(control);
  return controls;
}

// ---- creating ------------------------------------------------------------------------------

tk::TWinControl* TDesigner::ContainerAt(tk::TPoint p) const {
  tk::TWinControl* container = FForm;
  tk::TPoint local = p;
  for (;;) {
    tk::TControl* child = container->ControlAtPos(local, true);
    tk::TWinControl* win = child ? child->AsWinControl() : nullptr;
    // Descent stops at the first control that is not a windowed control owned by the form and
    // marked csAcceptsControls.
    if (!win || win->Owner() != FForm || !(win->ControlStyle() & tk::csAcceptsControls)) break;
    const tk::TPoint o = win->ClientOrigin();
    const tk::TPoint co = container->ClientOrigin();
    // Converts to the child's client coordinates through the client origins. For example, local
    // (40, 60) with container origin (100, 50) and child origin (130, 90) gives (10, 20).
    local = {local.X + co.X - o.X, local.Y + co.Y - o.Y};
    container = win;
  }
  return container;
}

tk::TComponent* TDesigner::Place(const tk::TClassInfo& cls, tk::TWinControl* container,
                                 const tk::TRect& rect, bool sized) {
  // This check comes before anything is created, so a class without a factory changes nothing.
  if (!cls.Factory()) throw tk::EComponentError("Class " + cls.Name() + " cannot be created");
  tk::TComponent* component = cls.Factory()(FForm);
  // The component is created with FForm as owner before it is named. UniqueName then checks the
  // form's owned components and the form's own name.
  const std::string name = UniqueName(*FForm, cls.Name());
  component->SetName(name);
  if (auto* control = dynamic_cast<tk::TControl*>(component)) {
    // Captions start as the name (Label1, Button1), for the classes that publish one.
    if ((control->ControlStyle() & tk::csSetCaption) &&
        (cls.FindProperty("Caption") || cls.FindProperty("Text")))
      control->SetText(name);
    // A null container falls back to the form.
    control->SetParent(container ? container : FForm);
    // Unsized placement uses only the rect's top-left and keeps the control's constructed Width
    // and Height.
    if (sized)
      control->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    else
      control->SetBounds(rect.Left, rect.Top, control->Width(), control->Height());
  }
  // Placing ends here, and NotifyModified records the new component already selected.
  FPlacing = nullptr;
  SetSelection({component});
  NotifyModified();
  return component;
}

// ---- editing -------------------------------------------------------------------------------

void TDesigner::MoveSelection(int dx, int dy) {
  const std::vector<tk::TControl*> controls = SelectedControls();
  // With nothing to move, there is no change and nothing is recorded.
  if (controls.empty()) return;
  for (tk::TControl* c : controls)
    c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  NotifyModified();
}

void TDesigner::ResizeSelection(int dw, int dh) {
  const std::vector<tk::TControl*> controls = SelectedControls();
  if (controls.empty()) return;
  for (tk::TControl* c : controls)
    c->SetBounds(c->Left(), c->Top(), std::max(1, c->Width() + dw), std::max(1, c->Height() + dh));
  NotifyModified();
}

void TDesigner::DeleteSelection() {
  std::vector<tk::TComponent*> doomed;
  // The form is never deleted. Non-control components are deleted one by one; each control is
  // deleted with every form-owned control inside it.
  for (tk::TComponent* c : FSelection) {
    if (c == FForm) continue;
    if (auto* control = dynamic_cast<tk::TControl*>(c))
      CollectForDeletion(control, FForm, doomed);
    else if (std::find(doomed.begin(), doomed.end(), c) == doomed.end())
      doomed.push_back(c);
  }
  if (doomed.empty()) return;
  // The selection is emptied before the deletes, so it never holds a freed pointer.
  FSelection.clear();
  for (tk::TComponent* c : doomed) delete c;
  SelectionChanged();
  NotifyModified();
}

void TDesigner::Align(TAlignCommand command) {
  const std::vector<tk::TControl*> controls = SelectedControls();
  // The first outermost selected control is the reference that AlignRects leaves in place. Fewer
  // than two controls do nothing.
  if (controls.size() < 2) return;
  std::vector<tk::TRect> rects;
  for (const tk::TControl* c : controls) rects.push_back(c->BoundsRect());
  rects = AlignRects(std::move(rects), command);
  // rects keeps the order of controls, so index i maps back to the same control.
  for (size_t i = 0; i < controls.size(); ++i) controls[i]->SetBoundsRect(rects[i]);
  NotifyModified();
}

void TDesigner::SetTabOrder(int order) {
  const std::vector<tk::TControl*> controls = SelectedControls();
  // Acts only when exactly one windowed control is selected.
  if (controls.size() != 1 || !controls[0]->AsWinControl()) return;
  controls[0]->AsWinControl()->SetTabOrder(order);
  NotifyModified();
}

void TDesigner::ShiftTabOrder(int delta) {
  const std::vector<tk::TControl*> controls = SelectedControls();
  if (controls.size() != 1 || !controls[0]->AsWinControl()) return;
  // The order is clamped at 0, and SetTabOrder records the change.
  SetTabOrder(std::max(0, controls[0]->AsWinControl()->TabOrder() + delta));
}

std::string TDesigner::CopyText() const {
  std::vector<std::string> names;
  for (tk::TComponent* c : FSelection) {
    if (c == FForm) continue;
    // Components inside a selected control are written inside its block, so they are not listed
    // again.
    if (auto* control = dynamic_cast<tk::TControl*>(c);
        control && ParentSelected(control, FSelection))
      continue;
    names.push_back(c->Name());
  }
  // The blocks come from a fresh description, so they hold the current property values and nested
  // components.
  tk::TFormNode node = Describe();
  return ComponentsText(node, names);
}

std::string TDesigner::CutText() {
  // The text is taken before the deletion, while the components still exist.
  std::string text = CopyText();
  DeleteSelection();
  return text;
}

void TDesigner::Paste(std::string_view text) {
  // Parsing comes first, so malformed text throws before anything changes.
  std::vector<tk::TFormNode> blocks = ParseComponentsText(text);
  // Into the selected container, else beside the selected control.
  tk::TWinControl* container = FForm;
  if (!FSelection.empty() && FSelection.front() != FForm) {
    if (auto* control = dynamic_cast<tk::TControl*>(FSelection.front())) {
      tk::TWinControl* win = control->AsWinControl();
      // A selected control that accepts controls receives the paste; any other selected control
      // passes it to its parent.
      container = win && (win->ControlStyle() & tk::csAcceptsControls) ? win : control->Parent();
    }
  }
  tk::TFormNode node = Describe();
  // The container is found in the description by name. If it cannot be found, the blocks go to the
  // form itself.
  tk::TFormNode* target = container == FForm ? &node : FindNode(node, container->Name());
  if (!target) target = &node;
  // Renaming checks the whole form. A pasted TLabel block named Label1, in a form that already has
  // Label1, becomes Label2 if that name is free.
  std::vector<std::string> names = RenameClashes(node, blocks);
  for (tk::TFormNode& block : blocks) target->Children.push_back(std::move(block));
  // The form is rebuilt from the edited description, and the renamed top blocks become the
  // selection.
  Replace(std::move(node), std::move(names));
  // If Replace throws, this line is not reached and no undo state is recorded.
  NotifyModified();
}

// ---- undo ----------------------------------------------------------------------------------

namespace {

std::vector<std::string> Names(const std::vector<tk::TComponent*>& components) {
  std::vector<std::string> names;
  for (const tk::TComponent* c : components) names.push_back(c->Name());
  return names;
}

}  // namespace

void TDesigner::NotifyModified() {
  // Record ignores text equal to the current state, so calling this after an edit that changed
  // nothing adds no undo step.
  FUndo.Record(FormText(), Names(FSelection));
}

void TDesigner::Rebuild(const std::string& state) {
  // The selection stays by name; where none of it is left (a deletion undone), the state's own
  // selection comes back.
  Replace(tk::ReadTextForm(state), Names(FSelection));
  if (FSelection.empty()) {
    std::vector<tk::TComponent*> selection;
    // CurrentSelection is the selection recorded with the state the stack now stands on. After
    // Reset it is empty.
    for (const std::string& name : FUndo.CurrentSelection())
      if (tk::TComponent* c = FForm->FindComponent(name)) selection.push_back(c);
    SetSelection(std::move(selection));
  }
}

void TDesigner::Undo() {
  if (std::optional<std::string> state = FUndo.Undo()) Rebuild(*state);
}

void TDesigner::Redo() {
  if (std::optional<std::string> state = FUndo.Redo()) Rebuild(*state);
}

bool TDesigner::KeyCommand(std::uint16_t key, tk::TShiftState shift) {
  const bool ctrl = shift.Contains(tk::ssCtrl);
  const bool shifted = shift.Contains(tk::ssShift);
  // Ctrl takes precedence: Ctrl+Shift+arrow moves, and only Shift alone resizes.
  if (key >= tk::VK_LEFT && key <= tk::VK_DOWN && (ctrl || shifted)) {
    const int dx = key == tk::VK_LEFT ? -1 : key == tk::VK_RIGHT ? 1 : 0;
    const int dy = key == tk::VK_UP ? -1 : key == tk::VK_DOWN ? 1 : 0;
    if (ctrl)
      MoveSelection(dx, dy);
    else
      ResizeSelection(dx, dy);
    return true;
  }
  // Ctrl+Delete is not a command.
  if (key == tk::VK_DELETE && !ctrl) {
    DeleteSelection();
    return true;
  }
  if (key == tk::VK_ESCAPE) {
    // Escape also cancels a pending palette placement. It reports the key as handled even when the
    // selection does not change; a selected form has no parent and stays selected.
    FPlacing = nullptr;
    if (!FSelection.empty())
      if (auto* control = dynamic_cast<tk::TControl*>(FSelection.front());
          control && control->Parent())
        SetSelection({control->Parent()});
    return true;
  }
  // The letter commands below all need Ctrl. Paste can throw tk::EReadError out of this method.
  if (!ctrl) return false;
  switch (key) {
    case 'C':
      tk::SetClipboardText(CopyText());
      return true;
    case 'X':
      tk::SetClipboardText(CutText());
      return true;
    case 'V':
      Paste(tk::ClipboardText());
      return true;
    case 'Z':
      if (shifted)
        Redo();
      else
        Undo();
      return true;
    case 'Y':
      Redo();
      return true;
    default:
      return false;
  }
}

}  // namespace kelo::designer

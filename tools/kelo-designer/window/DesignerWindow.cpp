/*
 * Builds the designer's main window and ties its parts to one TDesigner. The palette, tree and
 * inspector pass picks, selections and edits to the designer, and the designer's OnFormReplaced
 * and OnSelectionChanged callbacks refresh the surface, tree and inspector. Menu items, tool-bar
 * buttons and Ctrl keys reach the same File commands; those that drop a modified form go through
 * ConfirmSave first. FFileName and the caption change only after an open or save succeeds. A
 * private message, posted on activation and on a palette pick, raises the designed form above this
 * window once the activation is over.
 */
#include "DesignerWindow.h"

#include <cctype>

#include "FileAccess.h"
#include "FileNameDialog.h"
#include "tk/app/Application.h"
#include "tk/controls/Button.h"
#include "tk/controls/MessageDialog.h"
#include "tk/controls/ShortCut.h"
#include "tk/core/Exceptions.h"
#include "tk/window/Clipboard.h"
#include "tk/window/Window.h"

namespace kelo::designer {

namespace {

// Shown in the caption and as the title of every message dialog.
constexpr const char* kTitle = "kelo-designer";
// Posted when this window is activated: the designed form then goes back on top of it.
constexpr std::uint32_t kRaiseDesignedForm = tk::WM_USER + 1;

}  // namespace

// Compares the path's last ext.size() characters, lower-cased, with the lower-case extension:
// "Unit1.DFM" gives true and "Unit1.form" gives false, so the latter is saved as text.
bool IsBinaryFormName(const std::string& path) {
  const std::string ext = kBinaryExtension;
  // A path no longer than the extension, such as ".dfm" alone, has no name before it and counts as
  // text.
  if (path.size() <= ext.size()) return false;
  for (size_t i = 0; i < ext.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - ext.size() + i])) != ext[i])
      return false;
  return true;
}

TDesignerWindow::TDesignerWindow(tk::TComponent* owner, const tk::TClassRegistry& classes)
    : tk::TForm(owner) {
  SetName("DesignerWindow");
  SetBounds(0, 0, 1000, 720);
  SetPosition(tk::poDesigned);

  BuildMenu();
  // Bounds set before the align give the starting layout: the tool bar is 33 high and the palette
  // panel begins at 33, below it.
  FToolBar = new tk::TPanel(this);
  FToolBar->SetName("ToolBar");
  FToolBar->SetParent(this);
  FToolBar->SetBounds(0, 0, 1000, 33);
  FToolBar->SetAlign(tk::alTop);
  FPalettePanel = new tk::TPanel(this);
  FPalettePanel->SetName("PalettePanel");
  FPalettePanel->SetParent(this);
  FPalettePanel->SetBounds(0, 33, 1000, 40);
  FPalettePanel->SetAlign(tk::alTop);
  FInspectorPanel = new tk::TPanel(this);
  FInspectorPanel->SetName("InspectorPanel");
  FInspectorPanel->SetParent(this);
  FInspectorPanel->SetBounds(740, 73, 260, 600);
  FInspectorPanel->SetAlign(tk::alRight);
  FPalette = new TComponentPalette(this);
  FPalette->SetName("Palette");
  FPalette->SetParent(FPalettePanel);
  FPalette->SetAlign(tk::alClient);
  FPalette->SetClasses(classes);
  FTree = new TComponentTree(this);
  FTree->SetName("ComponentTree");
  FTree->SetParent(FInspectorPanel);
  FTree->SetBounds(0, 0, 260, 180);
  FTree->SetAlign(tk::alTop);
  FInspector = new TPropertyGrid(this);
  FInspector->SetName("ObjectInspector");
  FInspector->SetParent(FInspectorPanel);
  FInspector->SetAlign(tk::alClient);

  // AddButton places each button at FNextButtonLeft and moves it on, so buttons appear left to
  // right in call order; the 12-pixel steps below leave gaps between groups.
  AddButton(FToolBar, "New", [this] { NewForm(); });
  AddButton(FToolBar, "Open...", [this] { Open(); });
  AddButton(FToolBar, "Save", [this] { Save(); });
  AddButton(FToolBar, "Save As...", [this] { SaveAs(); });
  AddButton(FToolBar, "Exit", [this] { Exit(); });
  FNextButtonLeft += 12;
  // These lambdas read FDesigner only when clicked, so it may still be null here; it is created
  // further down.
  AddButton(FToolBar, "Undo", [this] { FDesigner->Undo(); });
  AddButton(FToolBar, "Redo", [this] { FDesigner->Redo(); });
  AddButton(FToolBar, "Delete", [this] { FDesigner->DeleteSelection(); });
  FNextButtonLeft += 12;
  AddButton(FToolBar, "Lefts", [this] { FDesigner->Align(TAlignCommand::Lefts); });
  AddButton(FToolBar, "Rights", [this] { FDesigner->Align(TAlignCommand::Rights); });
  AddButton(FToolBar, "Tops", [this] { FDesigner->Align(TAlignCommand::Tops); });
  AddButton(FToolBar, "Bottoms", [this] { FDesigner->Align(TAlignCommand::Bottoms); });
  AddButton(FToolBar, "Centres |", [this] { FDesigner->Align(TAlignCommand::HorizontalCentres); });
  AddButton(FToolBar, "Centres -", [this] { FDesigner->Align(TAlignCommand::VerticalCentres); });
  AddButton(FToolBar, "Width", [this] { FDesigner->Align(TAlignCommand::SameWidth); });
  AddButton(FToolBar, "Height", [this] { FDesigner->Align(TAlignCommand::SameHeight); });
  FNextButtonLeft += 12;
  AddButton(FToolBar, "Tab earlier", [this] { FDesigner->ShiftTabOrder(-1); });
  AddButton(FToolBar, "Tab later", [this] { FDesigner->ShiftTabOrder(1); });

  // The designer must exist before the callbacks below are set and before FormReplaced reads
  // DesignedForm().
  FDesigner = std::make_unique<TDesigner>(classes, &FSurface);
  FSurface.SetDesigner(FDesigner.get());
  FSurface.OnError = [this](const std::string& text) { ShowError(text); };
  FSurface.OnOtherKey = [this](std::uint16_t key, tk::TShiftState shift) { ShortCut(key, shift); };
  FDesigner->OnFormReplaced = [this] { FormReplaced(); };
  FDesigner->OnSelectionChanged = [this] { SelectionChanged(); };
  // The raise is posted only for a real class; a null pick still reaches StartPlacing.
  FPalette->OnPick = [this](const tk::TClassInfo* cls) {
    FDesigner->StartPlacing(cls);
    // The next click goes to the form: it must not stay hidden behind this window.
    if (cls && HandleAllocated()) tk::PostMessage(Handle(), kRaiseDesignedForm);
  };
  FTree->OnSelect = [this](std::vector<tk::TComponent*> selection) {
    FDesigner->SetSelection(std::move(selection));
  };
  // The surface's handles follow the changed bounds, and the tree is rebuilt because a property
  // change may be a rename.
  FInspector->OnModified = [this] {
    FDesigner->NotifyModified();
    FSurface.UpdateHandles();
    // A renamed component shows its new name in the tree.
    FTree->SetRoot(FDesigner->DesignedForm());
  };
  FInspector->OnError = [this](const std::string& text) { ShowError(text); };
  // Hooks up the designer's initial form just as a later replacement would: tree, inspector, close
  // handler and caption.
  FormReplaced();
  SetOnClose([this](tk::TObject*, tk::TCloseAction& action) {
    // Leaving the close action as caNone keeps the window open when the user cancels or the save
    // fails.
    if (!ConfirmSave()) action = tk::caNone;
  });
  // The designed form floats above this window, as in the classic designer: a click on the
  // palette or the inspector must not hide the form that the next click places on. The click
  // that activates this window raises it after the activation, hence the posted messages.
  SetOnActivate([this](tk::TObject*) {
    // PostMessage needs a window handle; without one nothing is raised.
    if (HandleAllocated()) tk::PostMessage(Handle(), kRaiseDesignedForm);
  });
  UpdateCaption();
}

// Handles only kRaiseDesignedForm itself; every other message goes to TForm.
void TDesignerWindow::Dispatch(tk::TMessage& message) {
  if (message.Msg != kRaiseDesignedForm) {
    tk::TForm::Dispatch(message);
    return;
  }
  tk::TForm* form = FDesigner->DesignedForm();
  // A hidden form or one without a handle is not raised, so the message does nothing until
  // ShowDesignedForm.
  if (form->Visible() && form->HandleAllocated()) tk::BringWindowToTop(form->Handle());
}

TDesignerWindow::~TDesignerWindow() {
  // The surface's handles sit in the designed form: they go first, then the form.
  FSurface.FormReplaced();
  FDesigner.reset();
}

tk::TButton* TDesignerWindow::AddButton(tk::TWinControl* parent, const std::string& caption,
                                        std::function<void()> action) {
  auto* button = new tk::TButton(this);
  button->SetParent(parent);
  // A rough width from the caption length: "Save" gives 8 + 4 × 7 = 36 pixels, and the next button
  // starts 2 pixels further right.
  const int width = 8 + static_cast<int>(caption.size()) * 7;
  button->SetBounds(FNextButtonLeft, 4, width, 25);
  FNextButtonLeft += width + 2;
  button->SetCaption(caption);
  button->SetOnClick([action = std::move(action)](tk::TObject*) { action(); });
  // A focused button would otherwise take Ctrl+N/O/S itself; zeroing the key marks it handled.
  button->SetOnKeyDown([this](tk::TObject*, std::uint16_t& key, tk::TShiftState shift) {
    if (ShortCut(key, shift)) key = 0;
  });
  return button;
}

void TDesignerWindow::BuildMenu() {
  auto* menu = new tk::TMainMenu(this);
  menu->SetName("MainMenu");
  const auto add = [](tk::TMenuItem* parent, const std::string& caption, std::uint16_t key,
                      tk::TShiftState shift, std::function<void()> action) {
    auto* item = new tk::TMenuItem(parent);
    item->SetCaption(caption);
    // A key of 0 means no shortcut, and an empty action means no click handler, as for the "-"
    // separators.
    if (key) item->SetShortCut(tk::ShortCut(key, shift));
    if (action) item->SetOnClick([action = std::move(action)](tk::TObject*) { action(); });
    parent->Add(item);
  };
  tk::TMenuItem* file = menu->AddItem("&File");
  add(file, "&New", 'N', {tk::ssCtrl}, [this] { NewForm(); });
  add(file, "&Open...", 'O', {tk::ssCtrl}, [this] { Open(); });
  add(file, "&Save", 'S', {tk::ssCtrl}, [this] { Save(); });
  add(file, "Save &As...", 'S', {tk::ssCtrl, tk::ssShift}, [this] { SaveAs(); });
  add(file, "-", 0, {}, {});
  add(file, "E&xit", 0, {}, [this] { Exit(); });
  tk::TMenuItem* edit = menu->AddItem("&Edit");
  add(edit, "&Undo", 'Z', {tk::ssCtrl}, [this] { FDesigner->Undo(); });
  add(edit, "&Redo", 'Y', {tk::ssCtrl}, [this] { FDesigner->Redo(); });
  add(edit, "-", 0, {}, {});
  add(edit, "Cu&t", 'X', {tk::ssCtrl}, [this] { CopyToClipboard(true); });
  add(edit, "&Copy", 'C', {tk::ssCtrl}, [this] { CopyToClipboard(false); });
  add(edit, "&Paste", 'V', {tk::ssCtrl}, [this] { PasteFromClipboard(); });
  add(edit, "&Delete", 0, {}, [this] { FDesigner->DeleteSelection(); });
  SetMenu(menu);
}

void TDesignerWindow::CopyToClipboard(bool cut) {
  // With nothing selected the clipboard is left as it was.
  if (FDesigner->Selection().empty()) return;
  tk::SetClipboardText(cut ? FDesigner->CutText() : FDesigner->CopyText());
}

void TDesignerWindow::PasteFromClipboard() {
  // A paste that fails, for example because the clipboard holds no form text, is reported rather
  // than propagated.
  try {
    FDesigner->Paste(tk::ClipboardText());
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
}

void TDesignerWindow::SelectionChanged() {
  FSurface.UpdateHandles();
  // Once placing has ended, the palette's pick is cleared so the palette no longer shows a class
  // as chosen.
  if (!FDesigner->Placing()) FPalette->ClearPick();
  // Placing and pasting select what they added: the tree lists the form's components anew.
  FTree->SetRoot(FDesigner->DesignedForm());
  FTree->SetSelection(FDesigner->Selection());
  FInspector->SetSelection(FDesigner->Selection());
}

void TDesignerWindow::FormReplaced() {
  // The surface drops the handles it placed in the old form before the new form is read.
  FSurface.FormReplaced();
  tk::TForm* form = FDesigner->DesignedForm();
  FTree->SetRoot(form);
  FTree->SetSelection(FDesigner->Selection());
  FInspector->SetSelection(FDesigner->Selection());
  // Closing the designed form's window is closing the designer (with its "Save changes?").
  form->SetOnClose([this](tk::TObject*, tk::TCloseAction& action) {
    // The form's own window stays open; WM_CLOSE is posted so this window's close, with
    // ConfirmSave, runs after the form's close handling has returned.
    action = tk::caNone;
    if (HandleAllocated()) tk::PostMessage(Handle(), tk::WM_CLOSE);
  });
  UpdateCaption();
}

void TDesignerWindow::UpdateCaption() {
  SetCaption(std::string(kTitle) + " - " + (FFileName.empty() ? "(new form)" : FFileName));
}

void TDesignerWindow::ShowError(const std::string& text) {
  tk::MessageDialog(this, text, kTitle, tk::MB_OK | tk::MB_ICONERROR);
}

void TDesignerWindow::ShowDesignedForm() {
  FDesigner->DesignedForm()->Show();
}

bool TDesignerWindow::ConfirmSave() {
  if (!FDesigner->Modified()) return true;
  // Any answer other than Yes or No, including closing the dialog, stops the command.
  switch (
      tk::MessageDialog(this, "Save changes?", kTitle, tk::MB_YESNOCANCEL | tk::MB_ICONQUESTION)) {
    case tk::IDYES:
      // A save that fails or whose Save As is cancelled returns false, which stops the command
      // too.
      return Save();
    case tk::IDNO:
      return true;
    default:
      return false;
  }
}

bool TDesignerWindow::NewForm() {
  if (!ConfirmSave()) return false;
  // Read before the replacement, so a visible form is followed by a visible new one.
  const bool showing = FDesigner->DesignedForm()->Visible();
  FDesigner->NewForm();
  FFileName.clear();
  UpdateCaption();
  if (showing) ShowDesignedForm();
  return true;
}

bool TDesignerWindow::OpenFile(const std::string& path) {
  try {
    // The file is read whole before the designer is touched; a read error leaves the open form and
    // its file name as they were.
    const std::vector<std::uint8_t> bytes = kelo::form::ReadInputFile(path);
    const bool showing = FDesigner->DesignedForm()->Visible();
    FDesigner->OpenForm(bytes);
    if (showing) ShowDesignedForm();
  } catch (const kelo::form::EFileError& e) {
    // EFileError messages already begin with the path, so no prefix is added.
    ShowError(e.what());
    return false;
  } catch (const std::exception& e) {
    // The reader's message names the component, the property and the place in the file.
    ShowError(path + ": " + e.what());
    return false;
  }
  // Only a successful open changes the remembered file name.
  FFileName = path;
  UpdateCaption();
  return true;
}

bool TDesignerWindow::Open() {
  if (!ConfirmSave()) return false;
  // A cancelled dialog or an empty name gives nullopt, and Open returns false.
  const std::optional<std::string> path = AskFileName("Open", FFileName);
  return path && OpenFile(*path);
}

bool TDesignerWindow::SaveTo(const std::string& path) {
  try {
    // The format follows the name: "x.dfm" is written binary, any other name as text.
    if (IsBinaryFormName(path)) {
      const std::vector<std::uint8_t> bytes = FDesigner->FormBinary();
      kelo::form::WriteOutputFile(path, bytes.data(), bytes.size());
    } else {
      const std::string text = FDesigner->FormText();
      kelo::form::WriteOutputFile(path, text.data(), text.size());
    }
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
  // Marked saved and renamed only after the write succeeded; a failed write keeps the form
  // modified.
  FDesigner->MarkSaved();
  FFileName = path;
  UpdateCaption();
  return true;
}

bool TDesignerWindow::Save() {
  // Without a file name Save asks for one, so it may return false when that dialog is cancelled.
  return FFileName.empty() ? SaveAs() : SaveTo(FFileName);
}

bool TDesignerWindow::SaveAs() {
  const std::optional<std::string> path =
      AskFileName("Save As", FFileName.empty() ? "Unit1.form" : FFileName);
  return path && SaveTo(*path);
}

bool TDesignerWindow::ShortCut(std::uint16_t key, tk::TShiftState shift) {
  // Only Ctrl combinations without Alt are taken; everything else, including the Edit keys, is
  // left to the caller.
  if (!shift.Contains(tk::ssCtrl) || shift.Contains(tk::ssAlt)) return false;
  switch (key) {
    case 'N':
      // The key counts as handled even when the command is cancelled or fails.
      NewForm();
      return true;
    case 'O':
      Open();
      return true;
    case 'S':
      if (shift.Contains(tk::ssShift))
        SaveAs();
      else
        Save();
      return true;
    default:
      return false;
  }
}

}  // namespace kelo::designer

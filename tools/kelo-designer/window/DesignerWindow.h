#pragma once
// The designer's main window: a menu bar (File: New, Open, Save, Save As, Exit; Edit: Undo, Redo,
// Cut, Copy, Paste, Delete), the commands on a tool bar too, the component palette (top) and the
// component tree above the object inspector (right). The designed form is a window of its own,
// as in the classic designer.

#include <memory>
#include <string>

#include "ComponentPalette.h"
#include "ComponentTree.h"
#include "DesignSurface.h"
#include "Designer.h"
#include "PropertyGrid.h"
#include "tk/controls/Button.h"
#include "tk/controls/Form.h"
#include "tk/controls/MainMenu.h"
#include "tk/controls/Panel.h"

namespace kelo::designer {

// The binary form description's file extension; any other name is saved as text.
inline constexpr const char* kBinaryExtension = ".dfm";
bool IsBinaryFormName(const std::string& path);

class TDesignerWindow : public tk::TForm {
 public:
  // `classes` are the classes that forms may name (kept by reference).
  TDesignerWindow(tk::TComponent* owner, const tk::TClassRegistry& classes);
  ~TDesignerWindow() override;

  TDesigner& Designer() { return *FDesigner; }
  tk::TPanel* PalettePanel() const { return FPalettePanel; }
  tk::TPanel* InspectorPanel() const { return FInspectorPanel; }
  TComponentPalette* Palette() const { return FPalette; }
  TComponentTree* Tree() const { return FTree; }
  TPropertyGrid* Inspector() const { return FInspector; }
  const std::string& FileName() const { return FFileName; }

  // The File commands. Those that drop the open form ask "Save changes?" first when it has
  // unsaved changes; they return whether they went through.
  bool NewForm();
  bool OpenFile(const std::string& path);
  bool Open();
  bool Save();
  bool SaveAs();
  bool SaveTo(const std::string& path);
  void Exit() { Close(); }
  // Yes saves, No drops the changes, Cancel (or a failed save) stops the command.
  bool ConfirmSave();
  // Ctrl+N, Ctrl+O, Ctrl+S; returns whether the key was one.
  bool ShortCut(std::uint16_t key, tk::TShiftState shift);
  // Shows the designed form beside this window.
  void ShowDesignedForm();

 protected:
  void Dispatch(tk::TMessage& message) override;

 private:
  void BuildMenu();
  void CopyToClipboard(bool cut);
  void PasteFromClipboard();
  void SelectionChanged();
  void FormReplaced();
  void UpdateCaption();
  void ShowError(const std::string& text);
  tk::TButton* AddButton(tk::TWinControl* parent, const std::string& caption,
                         std::function<void()> action);

  TDesignSurface FSurface;
  std::unique_ptr<TDesigner> FDesigner;
  tk::TPanel* FToolBar = nullptr;
  tk::TPanel* FPalettePanel = nullptr;
  tk::TPanel* FInspectorPanel = nullptr;
  TComponentPalette* FPalette = nullptr;
  TComponentTree* FTree = nullptr;
  TPropertyGrid* FInspector = nullptr;
  std::string FFileName;
  int FNextButtonLeft = 4;
};

}  // namespace kelo::designer

// getting-started: a form with a menu bar and two labelled spin edits, one read from a form
// description and one created in code. With a display it runs until the window is closed; with
// TK_BACKEND=headless (or no display) it renders the form to a PNG, the only argument, and ends.

#include <cstdio>
#include <exception>
#include <string>

#include <kelo/KeloSpinEdit.h>
#include <tk/app/Application.h>
#include <tk/app/ApplicationScope.h>
#include <tk/app/ProgramMain.h>
#include <tk/backends/BackendFactory.h>
#include <tk/controls/Form.h>
#include <tk/controls/Label.h>
#include <tk/controls/MainMenu.h>
#include <tk/controls/MessageDialog.h>
#include <tk/controls/ShortCut.h>
#include <tk/core/FormReader.h>
#include <tk/core/FormText.h>

namespace {

//! [description]
// The form as a designer would store it: a label whose "&Width" makes Alt+W focus its edit, and
// a menu bar whose File menu holds Exit (Ctrl+Q, stored as the integer scCtrl + 'Q').
constexpr const char* kFormText = R"(object MainForm: TForm
  Width = 280
  Height = 169
  Caption = 'Getting started'
  Menu = MainMenu1
  Position = poDefaultPosOnly
  object WidthLabel: TLabel
    Left = 16
    Top = 20
    Caption = '&Width'
    FocusControl = WidthEdit
  end
  object WidthEdit: TKeloSpinEdit
    Left = 80
    Top = 16
    Width = 177
    Height = 28
    MaxValue = 500.0
    ValueUnit = 'mm'
  end
  object MainMenu1: TMainMenu
    Left = 232
    Top = 64
    object FileMenu: TMenuItem
      Caption = '&File'
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        ShortCut = 16465
      end
    end
  end
end
)";
//! [description]

//! [code]
// The same again in code: the form owns both controls and frees them with itself.
void AddHeightEdit(tk::TForm& form) {
  auto* edit = new kelo::TKeloSpinEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(80, 64, 177, 28);
  edit->SetMaxValue(500);
  edit->SetValueUnit("mm");
  edit->SetValue(120);
  edit->SetOnChange([edit](tk::TObject*) { std::printf("height: %g\n", edit->Value()); });

  auto* label = new tk::TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(16, 68, 60, 13);
  label->SetCaption("&Height");
  label->SetFocusControl(edit);
}
//! [code]

//! [menu]
// The menu's items are components of the form like its controls: found by name and given their
// handlers. A menu made in code adds its items to the menu's root item.
void JoinMenu(tk::TForm& form) {
  auto* exitItem = static_cast<tk::TMenuItem*>(form.FindComponent("ExitItem"));
  exitItem->SetOnClick([&form](tk::TObject*) { form.Close(); });

  tk::TMenuItem* help = form.Menu()->AddItem("&Help");
  auto* about = new tk::TMenuItem(&form);
  about->SetCaption("&About...");
  about->SetShortCut(tk::ShortCut(tk::VK_F1, {}));
  about->SetOnClick([](tk::TObject*) {
    tk::Application->MessageBox("A first program on KeloSpinEdit.", "About", tk::MB_OK);
  });
  help->Add(about);
}
//! [menu]

constexpr const char* kUsage =
    "usage: getting-started [PNG-PATH]  (PNG-PATH: where to render without a display)\n";

}  // namespace

//! [main]
int main(int argc, char** argv) {
  std::string png;
  if (const auto exitCode = tk::ReadPngArgument(argc, argv, kUsage, "getting-started.png", png))
    return *exitCode;
  try {
    tk::TApplicationScope app;  // the global Application, freed with its forms at scope exit
    tk::Application->Initialize(tk::CreateDefaultBackend());
    // Form descriptions create controls by class name: the spin edit's class must be known.
    tk::Application->Classes().Register(kelo::TKeloSpinEdit::StaticClass());

    tk::TForm* form = nullptr;
    tk::Application->CreateForm(form);  // the first form is the main form
    tk::ReadComponent(tk::ReadTextForm(kFormText), *form, tk::Application->Classes());
    AddHeightEdit(*form);
    JoinMenu(*form);

    // A display: runs until the window is closed. Headless: renders the form to `png`.
    if (tk::RunOrRender(png)) std::printf("No display: rendered the form to %s\n", png.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "getting-started: %s\n", e.what());
    return 1;
  }
  return 0;
}
//! [main]

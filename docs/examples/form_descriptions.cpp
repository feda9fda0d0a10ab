// docs-form_descriptions: reads a text form description into a form, converts it to the binary
// stream and back, and writes the form's current state as text. Checks what each step gives and
// fails (exit 1) when anything differs.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <kelo/KeloSpinEdit.h>
#include <tk/app/Application.h>
#include <tk/app/ApplicationScope.h>
#include <tk/backends/HeadlessBackend.h>
#include <tk/controls/Form.h>
#include <tk/controls/MainMenu.h>
#include <tk/controls/ShortCut.h>
#include <tk/core/FormBinary.h>
#include <tk/core/FormReader.h>
#include <tk/core/FormText.h>
#include <tk/core/FormWriter.h>
#include <tk/core/Stream.h>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main() {
  tk::TApplicationScope app;
  tk::Application->Initialize(std::make_unique<tk::THeadlessBackend>());

  //! [read]
  tk::Application->Classes().Register(kelo::TKeloSpinEdit::StaticClass());
  tk::TForm* form = nullptr;
  tk::Application->CreateForm(form);
  // Text to tree (syntax errors name the line and column), then tree to components.
  const tk::TFormNode tree = tk::ReadTextForm(ReadFile(DOCS_FORM_FILE));
  tk::ReadComponent(tree, *form, tk::Application->Classes());
  auto* speed = static_cast<kelo::TKeloSpinEdit*>(form->FindComponent("Speed"));
  //! [read]

  //! [menu]
  // The menu and its items are components of the form, found by name like the controls. The
  // form's Menu names the menu; the item's ShortCut is the classic integer: Ctrl+S is 16467.
  auto* menu = static_cast<tk::TMainMenu*>(form->FindComponent("MainMenu1"));
  auto* saveItem = static_cast<tk::TMenuItem*>(form->FindComponent("SaveItem"));
  const bool menuBound = form->Menu() == menu && menu->Items()->Items(0)->Items(0) == saveItem &&
                         saveItem->ShortCut() == tk::ShortCut('S', tk::ssCtrl) &&
                         tk::ShortCutToText(saveItem->ShortCut()) == "Ctrl+S";
  //! [menu]

  //! [binary]
  // The binary stream programs embed: "TPF0", then the tree with a value type before each value.
  tk::TMemoryStream stream;
  tk::WriteBinaryForm(tree, stream);
  stream.SetPosition(0);
  const tk::TFormNode again = tk::ReadBinaryForm(stream);
  //! [binary]

  //! [write]
  // What the form holds now, as a designer would save it: its published properties, the value
  // included (the spin edit stores Value), each under its registered name.
  speed->SetValue(88);
  const std::string saved = tk::WriteTextForm(tk::DescribeComponent(*form));
  std::printf("%s", saved.c_str());
  //! [write]

  const bool ok = speed->MaxValue() == 250 && speed->ValueUnit() == "km/h" &&
                  speed->Text() == "88.0 km/h" && stream.Bytes().size() > 4 &&
                  stream.Bytes()[0] == 'T' && tk::WriteTextForm(again) == tk::WriteTextForm(tree) &&
                  saved.find("ValueUnit = 'km/h'") != std::string::npos && menuBound &&
                  saved.find("Menu = MainMenu1") != std::string::npos &&
                  saved.find("ShortCut = 16467") != std::string::npos;
  return ok ? 0 : 1;
}

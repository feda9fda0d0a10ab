// The designer's panels in a window of their own, for the end-to-end test on the real display:
// the inspector over the demo form's first spin edit (the form read from its stored description,
// not shown), the component tree and the palette above. It writes what the test reads:
//   PANELS_LAYOUT=file  the client point of the GuageHeight row's value, "x y", at start
//   PANELS_REPORT=file  the spin edit's GuageHeight, the changes reported and the refusals, at exit

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "ComponentPalette.h"
#include "ComponentTree.h"
#include "Probe.h"
#include "PropertyGrid.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/backends/BackendFactory.h"
#include "tk/controls/Form.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: designer-panels-probe FORM-FILE\n");
    return 2;
  }
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::Application->Classes().Register(kelo::TKeloSpinEdit::StaticClass());
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    tk::TFormNode node = tk::ReadTextForm(text.str());
    node.ClassName = "TForm";
    auto* designed = new tk::TForm(tk::Application);
    tk::ReadComponent(node, *designed, tk::Application->Classes());
    tk::TComponent* spin = designed->FindComponent("KeloSpinEdit1");

    tk::TForm* panels = nullptr;
    tk::Application->CreateForm(panels);
    panels->SetCaption("Panels");
    panels->SetBounds(0, 0, 560, 520);
    auto* palette = new kelo::designer::TComponentPalette(panels);
    palette->SetBounds(0, 0, 550, 36);
    palette->SetParent(panels);
    auto* tree = new kelo::designer::TComponentTree(panels);
    tree->SetBounds(0, 40, 240, 440);
    tree->SetParent(panels);
    tree->SetRoot(designed);
    auto* inspector = new kelo::designer::TPropertyGrid(panels);
    inspector->SetBounds(248, 40, 300, 440);
    inspector->SetParent(panels);
    int modified = 0;
    int refused = 0;
    inspector->OnModified = [&] { ++modified; };
    inspector->OnError = [&](const std::string&) { ++refused; };
    inspector->SetSelection({spin});
    tree->SetSelection({spin});
    const int row = inspector->FindRow("GuageHeight");
    inspector->SetRowIndex(row);
    const tk::TRect r = inspector->RowRect(row);
    e2e::WriteReport("PANELS_LAYOUT",
                     std::to_string(inspector->Left() + inspector->Splitter() + 30) + " " +
                         std::to_string(inspector->Top() + r.Top + 8) + "\n");
    tk::Application->Run();
    e2e::WriteReport(
        "PANELS_REPORT",
        "GuageHeight=" + std::to_string(static_cast<kelo::TKeloSpinEdit*>(spin)->GuageHeight()) +
            " modified=" + std::to_string(modified) + " refused=" + std::to_string(refused) + "\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "designer-panels-probe: %s\n", e.what());
    return 1;
  }
  return 0;
}

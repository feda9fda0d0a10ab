/*
 * Shared main-program helpers: argument parsing that yields an exit code or a PNG path, and a
 * choice between the real message loop and a one-shot headless render of the main form.
 */
#include "tk/app/ProgramMain.h"

#include <cstdio>

#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/core/Exceptions.h"
#include "tk/window/ScreenShot.h"

namespace tk {

std::optional<int> ReadPngArgument(int argc, char** argv, const char* usage,
                                   const std::string& defaultPng, std::string& png) {
  const std::string arg = argc > 1 ? argv[1] : "";
  if (arg == "--help" || arg == "-h") {
    std::fputs(usage, stdout);
    return 0;
  }
  // A lone "-" passes as a file name, since only arguments longer than one character that start
  // with '-' count as options: "prog -x" returns 2.
  if (argc > 2 || (arg.size() > 1 && arg[0] == '-')) {
    std::fputs(usage, stderr);
    return 2;
  }
  png = arg.empty() ? defaultPng : arg;
  return std::nullopt;
}

bool RunOrRender(const std::string& png) {
  // The backend is chosen by its Name().
  if (Application->Backend().Name() != "headless") {
    Application->Run();
    return false;
  }
  TForm* form = Application->MainForm();
  if (!form) throw EWindowError("No main form to render");
  form->Show();
  // Pending messages and paints are handled first, so the capture shows the form as painted.
  Application->ProcessMessages();
  SaveScreenShot(*form, png);
  return true;
}

}  // namespace tk

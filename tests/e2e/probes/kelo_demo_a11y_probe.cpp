// kelo-demo (demo/) with assistive technology on, for the accessibility test:
//   KELO_DEMO_CHANGES=file  one line "OnChange KeloSpinEditN" per OnChange of an edit
//   KELO_DEMO_READONLY=NAME the edit of that name is ReadOnly
// On the headless backend it keeps running (kelo-demo itself renders and ends there) and takes
// its input from stdin, one command a line, in screen coordinates:
//   key NAME (Tab, Up, Down) | press X Y | move X Y | release X Y | quit

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "Probe.h"
#include "Unit1.h"
#include "tk/accessibility/Accessibility.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/backends/BackendFactory.h"
#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/Form.h"

namespace {

// Applies one command to the headless backend; false for "quit" or the end of input.
bool Command(tk::THeadlessBackend& backend, const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  if (verb == "quit") return false;
  if (verb == "key") {
    static const std::map<std::string, std::uint16_t> keys = {
        {"Tab", tk::VK_TAB}, {"Up", tk::VK_UP}, {"Down", tk::VK_DOWN}};
    std::string name;
    in >> name;
    const auto it = keys.find(name);
    if (it == keys.end()) return true;
    backend.QueueKey(it->second, true);
    backend.QueueKey(it->second, false);
    return true;
  }
  int x = 0, y = 0;
  in >> x >> y;
  if (verb == "move") backend.QueuePointerMove({x, y});
  if (verb == "press" || verb == "release") {
    backend.QueuePointerMove({x, y});
    backend.QueuePointerButton({x, y}, tk::mbLeft, verb == "press");
  }
  return true;
}

void RunHeadless(tk::THeadlessBackend& backend) {
  Form1->Show();
  std::string pending;
  for (;;) {
    tk::Application->ProcessMessages();
    backend.AdvanceClock(20);
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 20) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!Command(backend, line)) return;
    }
  }
}

}  // namespace

int main() {
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::EnableAccessibility();
    RegisterDemoClasses(tk::Application->Classes());
    tk::Application->CreateForm(Form1);
    for (kelo::TKeloSpinEdit* edit :
         {Form1->KeloSpinEdit1, Form1->KeloSpinEdit2, Form1->KeloSpinEdit3}) {
      const char* readOnly = std::getenv("KELO_DEMO_READONLY");
      if (readOnly && edit->Name() == readOnly) edit->SetReadOnly(true);
      edit->SetOnChange([edit](tk::TObject*) {
        e2e::AppendLine("KELO_DEMO_CHANGES", "OnChange " + edit->Name());
      });
    }
    if (auto* headless = dynamic_cast<tk::THeadlessBackend*>(&tk::Application->Backend()))
      RunHeadless(*headless);
    else
      tk::Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelo-demo-a11y-probe: %s\n", e.what());
    code = 1;
  }
  Form1 = nullptr;
  return code;
}

#pragma once
/// \file
/// The message box: a modal form with an icon, a text and a row of buttons, as
/// TApplication::MessageBox shows it. Flags and answers have the classic values.
///
///   if (Application->MessageBox("Save changes?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION) ==
///       IDYES) ...
///
/// The first button is the default (MB_DEFBUTTON2, MB_DEFBUTTON3 choose another) and has the
/// focus; Enter presses the focused button, Escape the Cancel button (the OK button of MB_OK);
/// closing the window answers IDCANCEL.

#include <cstdint>
#include <string>

namespace tk {

class TComponent;
class TForm;

enum : std::uint32_t {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = MB_ICONHAND,
  MB_ICONSTOP = MB_ICONHAND,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = MB_ICONEXCLAMATION,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = MB_ICONASTERISK,
  MB_DEFBUTTON1 = 0x0,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};

enum : std::int32_t {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7,
};

/// Builds the message form (hidden, owned by `owner`), for a caller that shows it itself.
TForm* CreateMessageForm(TComponent* owner, const std::string& text, const std::string& caption,
                         std::uint32_t flags);
/// Shows the message form modally, frees it and returns the answer (an ID value).
std::int32_t MessageDialog(TComponent* owner, const std::string& text, const std::string& caption,
                           std::uint32_t flags);

}  // namespace tk

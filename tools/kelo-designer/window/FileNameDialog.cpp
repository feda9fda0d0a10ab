/*
 * Shows a modal dialog with a label, an edit holding `initial` and OK and Cancel buttons whose
 * modal results end ShowModal. OK is the default and Cancel the cancel button, so Enter and Escape
 * answer it. The form owns its controls and sits in a unique_ptr, so everything is freed on each
 * return.
 */
#include "FileNameDialog.h"

#include <memory>

#include "tk/app/Application.h"
#include "tk/controls/Button.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Label.h"

namespace kelo::designer {

std::optional<std::string> AskFileName(const std::string& caption, const std::string& initial) {
  std::unique_ptr<tk::TForm> form(new tk::TForm(nullptr));
  form->SetCaption(caption);
  form->SetBorderStyle(tk::bsDialog);
  form->SetPosition(tk::poScreenCenter);
  form->SetClientSize(360, 88);
  auto* label = new tk::TLabel(form.get());
  label->SetParent(form.get());
  label->SetBounds(8, 8, 200, 13);
  label->SetCaption("File name:");
  auto* edit = new tk::TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(8, 24, 344, 21);
  edit->SetText(initial);
  auto* ok = new tk::TButton(form.get());
  ok->SetParent(form.get());
  ok->SetBounds(196, 56, 75, 25);
  ok->SetCaption("OK");
  ok->SetDefault(true);
  ok->SetModalResult(tk::mrOk);
  auto* cancel = new tk::TButton(form.get());
  cancel->SetParent(form.get());
  cancel->SetBounds(277, 56, 75, 25);
  cancel->SetCaption("Cancel");
  cancel->SetCancel(true);
  cancel->SetModalResult(tk::mrCancel);
  // The typing caret starts in the edit, ready to change the suggested name.
  form->SetActiveControl(edit);
  // An empty name counts as cancelled; any other text is returned untrimmed.
  if (form->ShowModal() != tk::mrOk || edit->Text().empty()) return std::nullopt;
  return edit->Text();
}

}  // namespace kelo::designer

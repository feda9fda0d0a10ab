// The message box on the headless screen: the classic buttons for its flags, the keyboard's answers
// with the classic IDs, and the classic look.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModalFixture.h"
#include "tk/controls/Button.h"
#include "tk/controls/Form.h"
#include "tk/controls/MessageDialog.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// Adds RowOf to the shared modal fixture; KeyboardAnswers relies on that fixture's script,
// mainForm and mainEdit.
struct MessageBoxFixture : tt::ModalFixture {
  // The message form's buttons, left to right, with the one that is Default and the Cancel ones.
  struct Row {
    std::vector<std::string> Captions;
    // Stays empty when no button is Default; with several, the last one in control order would
    // win.
    std::string Default;
    // Every button with Cancel set, in control order; empty for rows such as Yes/No or
    // Abort/Retry/Ignore.
    std::vector<std::string> Cancel;
  };
  static Row RowOf(std::uint32_t flags) {
    // The form has no owner and is freed by the unique_ptr when RowOf returns, so no form carries
    // over between cases.
    std::unique_ptr<TForm> form(CreateMessageForm(nullptr, "Text", "Title", flags));
    Row row;
    for (int i = 0; i < form->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TButton*>(form->Controls(i))) {
        row.Captions.push_back(b->Caption());
        if (b->Default()) row.Default = b->Caption();
        if (b->Cancel()) row.Cancel.push_back(b->Caption());
      }
    return row;
  }
};

TEST_F(MessageBoxFixture, ButtonsForEachFlag) {
  struct Case {
    std::uint32_t Flags;
    std::vector<std::string> Captions;
    std::string Default;
    std::vector<std::string> Cancel;
  };
  // MB_OK's lone button is both Default and Cancel; MB_DEFBUTTON3 on a two-button row expects the
  // Default on &No, the last button.
  const Case cases[] = {
      {MB_OK, {"OK"}, "OK", {"OK"}},
      {MB_OKCANCEL | MB_ICONWARNING, {"OK", "Cancel"}, "OK", {"Cancel"}},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {"&Yes", "&No", "Cancel"}, "&No", {"Cancel"}},
      {MB_YESNO | MB_DEFBUTTON3, {"&Yes", "&No"}, "&No", {}},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, {"&Abort", "&Retry", "&Ignore"}, "&Abort", {}},
      {MB_RETRYCANCEL, {"&Retry", "Cancel"}, "&Retry", {"Cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Flags);
    const Row row = RowOf(c.Flags);
    EXPECT_EQ(row.Captions, c.Captions);
    EXPECT_EQ(row.Default, c.Default);
    EXPECT_EQ(row.Cancel, c.Cancel);
  }
}

TEST_F(MessageBoxFixture, KeyboardAnswers) {
  struct Case {
    const char* What;
    std::uint32_t Flags;
    std::uint16_t Key;
    TShiftState Shift;
    std::int32_t Answer;
  };
  // Escape on a lone OK answers IDOK because that OK is also the Cancel button; Tab moves the
  // focus from the default &Yes to &No before Space presses it.
  const Case cases[] = {
      {"Enter on OK", MB_OK, VK_RETURN, {}, IDOK},
      {"Escape on OK alone", MB_OK | MB_ICONINFORMATION, VK_ESCAPE, {}, IDOK},
      {"Escape: Cancel", MB_OKCANCEL, VK_ESCAPE, {}, IDCANCEL},
      {"Enter: the second by MB_DEFBUTTON2", MB_YESNOCANCEL | MB_DEFBUTTON2, VK_RETURN, {}, IDNO},
      {"Alt+Y", MB_YESNOCANCEL | MB_ICONQUESTION, 'Y', ssAlt, IDYES},
      {"Tab then Space", MB_YESNO, VK_TAB, {}, IDNO},
      {"Alt+R", MB_ABORTRETRYIGNORE, 'R', ssAlt, IDRETRY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The step goes through the script so the key press runs inside MessageBox's own loop;
    // capturing c by reference holds because MessageBox returns before the next case begins.
    script->Steps = {[&] {
      tt::KeyPress(c.Key, c.Shift);
      if (c.Key == VK_TAB) tt::KeyPress(VK_SPACE);
    }};
    script->Start();
    EXPECT_EQ(Application->MessageBox("Save the changes?", "Converter", c.Flags), c.Answer);
    EXPECT_TRUE(mainForm->Enabled());
  }
  EXPECT_TRUE(mainEdit->Focused());
}

TEST_F(MessageBoxFixture, LooksLikeAMessageBox) {
  std::unique_ptr<TForm> form(
      CreateMessageForm(nullptr, "Value out of range.", "Converter", MB_OKCANCEL | MB_ICONWARNING));
  form->SetBounds(200, 200, form->Width(), form->Height());
  form->SetPosition(poDesigned);
  form->Show();
  tt::ProcessMessages();
  EXPECT_EQ(form->Caption(), "Converter");
  // The warning triangle's yellow inside, left of its "!"; the buttons below the text.
  EXPECT_EQ(tt::PixelAt(*form, 12 + 8, 12 + 26), 0x00FFFFu);
  const auto* okButton = dynamic_cast<TButton*>(form->Controls(2));
  ASSERT_NE(okButton, nullptr);
  EXPECT_EQ(okButton->Width(), 75);
  // The buttons must start at least 12 + 32 + 12 = 56 pixels down, and the client area must end
  // exactly 12 pixels below them.
  EXPECT_GE(okButton->Top(), 12 + 32 + 12);
  EXPECT_EQ(form->ClientHeight(), okButton->Top() + okButton->Height() + 12);
}

}  // namespace

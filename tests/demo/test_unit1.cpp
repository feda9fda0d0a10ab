// The demo program's form: its stored description read back exactly, and the state a person
// finds after start (texts, heights, tab order, stepping limits, the two-sided gauge, the
// clipboard gate), driven through the headless backend's real input path.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "Unit1.h"
#include "tk/app/Application.h"
#include "tk/app/ResourceStream.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/core/Stream.h"
#include "tk/testing/Testing.h"
#include "tk/window/Clipboard.h"
#include "tk/window/Window.h"

namespace {

namespace tt = tk::testing;
using kelo::TKeloSpinEdit;

std::string ReadSourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The demo's form as the program creates it: from the embedded description "TFORM1".
struct DemoForm : ::testing::Test {
  tt::HeadlessApp app;
  TForm1* form = nullptr;

  DemoForm() {
    RegisterDemoClasses(tk::Application->Classes());
    tk::Application->CreateForm(form);
  }

  std::array<TKeloSpinEdit*, 3> Edits() const {
    return {form->KeloSpinEdit1, form->KeloSpinEdit2, form->KeloSpinEdit3};
  }
};

// Guards against the description reading into other values than it stores, or the form storing
// anything beyond the designed properties: writing the loaded form gives back the text form it
// was compiled from, and the very bytes embedded in the program.
TEST_F(DemoForm, ReadsBackToItsStoredDescription) {
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(tk::Application->MainForm(), form);
  EXPECT_EQ(tk::WriteTextForm(tk::DescribeComponent(*form)),
            ReadSourceFile(KELO_RESOURCES_DIR "/Unit1.form"));

  tk::TMemoryStream written;
  tk::WriteComponent(written, *form);
  tk::TResourceStream stored(tk::HInstance, "TFORM1");
  std::vector<std::uint8_t> storedBytes(static_cast<std::size_t>(stored.Size()));
  stored.Read(storedBytes.data(), storedBytes.size());
  EXPECT_EQ(written.Bytes(), storedBytes);
}

// Guards against a property of the description reaching the wrong object or not at all.
TEST_F(DemoForm, PropertiesReachTheFormAndTheEdits) {
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(form->Width(), 320);
  EXPECT_EQ(form->Height(), 209);
  EXPECT_EQ(form->Position(), tk::poDefaultPosOnly);
  EXPECT_EQ(form->Color(), tk::clBtnFace);
  EXPECT_EQ(form->Font().Height(), -11);
  EXPECT_EQ(form->Font().Name(), "MS Sans Serif");

  struct Expected {
    const char* Name;
    int Top;
    double IncrementGauge, MinValue;
    tk::TTrackBarOrientation Orientation;
  };
  const Expected expected[] = {
      {"KeloSpinEdit1", 16, 1, 0, tk::trHorizontal},
      {"KeloSpinEdit2", 72, 0, 0, tk::trVertical},
      {"KeloSpinEdit3", 128, 1, -100, tk::trVertical},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.Name);
    TKeloSpinEdit* edit = Edits()[i];
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Name(), e.Name);
    EXPECT_EQ(edit->Parent(), form);
    EXPECT_EQ(edit->Owner(), form);
    EXPECT_EQ(edit->Left(), 16);
    EXPECT_EQ(edit->Top(), e.Top);
    EXPECT_EQ(edit->Width(), 217);
    EXPECT_EQ(edit->Increment(), 1);
    EXPECT_EQ(edit->IncrementGauge(), e.IncrementGauge);
    EXPECT_EQ(edit->MaxValue(), 100);
    EXPECT_EQ(edit->MinValue(), e.MinValue);
    EXPECT_EQ(edit->TrackBarOrientation(), e.Orientation);
    EXPECT_FALSE(edit->EditorEnabled());
    EXPECT_EQ(edit->Cursor(), tk::crArrow);
    EXPECT_EQ(edit->Font().Height(), -11);
  }
}

// The form on screen, as after the program's start.
struct DemoStarted : DemoForm {
  DemoStarted() {
    form->Show();
    tt::ProcessMessages();
  }

  bool AllSelected(TKeloSpinEdit* edit) const {
    return edit->SelStart() == 0 && edit->SelLength() == edit->TextLength();
  }
};

// Guards against a start that shows anything but zero with two decimals, or edits that the
// layout left at another height than the font requires.
TEST_F(DemoStarted, EditsReadZeroAndAre28High) {
  for (int i = 0; i < 3; ++i) {
    TKeloSpinEdit* edit = Edits()[i];
    SCOPED_TRACE(edit->Name());
    EXPECT_EQ(edit->Text(), "0.00");
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->Height(), 28);
    EXPECT_EQ(edit->TabOrder(), i);
  }
}

// Guards against Tab skipping an edit, taking another order, or entering without selecting all.
TEST_F(DemoStarted, TabGoesThroughTheEditsInOrderSelectingAll) {
  form->KeloSpinEdit3->SetFocus();  // Tab from the last one wraps to the first
  tt::ProcessMessages();
  for (int round = 0; round < 2; ++round) {
    for (TKeloSpinEdit* edit : Edits()) {
      tt::KeyPress(tk::VK_TAB);
      SCOPED_TRACE(edit->Name());
      EXPECT_TRUE(edit->Focused());
      EXPECT_EQ(tk::GetFocus(), edit->Handle());
      EXPECT_TRUE(AllSelected(edit));
    }
  }
}

// Guards against the Down key ignoring a range's lower end: the third edit reaches -100 step by
// step and stays there; the others stay at 0.
TEST_F(DemoStarted, DownKeyStopsAtTheLowerEnd) {
  const double lowest[] = {0, 0, -100};
  for (int i = 0; i < 3; ++i) {
    TKeloSpinEdit* edit = Edits()[i];
    SCOPED_TRACE(edit->Name());
    edit->SetFocus();
    for (int step = 1; step <= 103; ++step) {
      tt::KeyPress(tk::VK_DOWN);
      const double want = std::max(-double(step), lowest[i]);
      ASSERT_EQ(edit->Value(), want) << "after " << step << " presses";
    }
    tt::ProcessMessages();
    EXPECT_EQ(edit->Text(), i == 2 ? "-100.00" : "0.00");
  }
}

// Guards against the third edit's gauge not working on both sides of 0: at 0 it shows the frame,
// the edit's white and only the centre line (column 107 of 213); the one-sided gauges of the
// other two show no line and no bar at 0.
TEST_F(DemoStarted, ThirdGaugeShowsOnlyTheCentreLineAtZero) {
  const tk::TColor frame = tk::ColorToRGB(tk::clBtnFace);
  const tk::TColor line = tk::ColorToRGB(tk::clWindowFrame);
  const tk::TColor white = tk::ColorToRGB(tk::clWindow);
  for (int i = 0; i < 3; ++i) {
    TKeloSpinEdit* edit = Edits()[i];
    SCOPED_TRACE(edit->Name());
    const tk::TControl& gauge = *edit->Gauge();
    ASSERT_EQ(gauge.Width(), 213);
    ASSERT_EQ(gauge.Height(), 7);
    int wrong = 0;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 213; ++x) {
        tk::TColor want = white;
        if (x == 0 || y == 0 || x == 212 || y == 6)
          want = frame;
        else if (i == 2 && x == 107)
          want = line;
        const tk::TColor got = tt::PixelAt(gauge, x, y);
        if (got != want && wrong++ < 5)
          ADD_FAILURE() << "(" << x << "," << y << ") got " << std::hex << got << " want " << want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// Guards against the stored EditorEnabled False letting a paste through, or against the gate
// catching copy too.
TEST_F(DemoStarted, PasteDoesNothingCopyWorks) {
  for (TKeloSpinEdit* edit : Edits()) {
    SCOPED_TRACE(edit->Name());
    edit->SetFocus();
    edit->SelectAll();
    tk::SetClipboardText("34");
    tt::KeyPress('V', {tk::ssCtrl});
    tt::KeyPress(tk::VK_INSERT, {tk::ssShift});
    EXPECT_EQ(edit->Text(), "0.00");
    EXPECT_EQ(tk::ClipboardText(), "34");
    tt::KeyPress('C', {tk::ssCtrl});
    EXPECT_EQ(tk::ClipboardText(), "0.00");
    EXPECT_EQ(edit->Text(), "0.00");
  }
}

}  // namespace

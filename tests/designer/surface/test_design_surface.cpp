// The design surface through the real input path on the headless backend: a drag moves the
// selection onto the 8-pixel grid (Alt held: by the pixel), a drag on the form's empty area
// selects with a rubber band, a palette pick places a control by a click or a drag, a grab handle
// resizes. Then a seeded random run of presses, drags and commands (undo, redo, clipboard) that
// must leave a form that reads back as it writes, and whose first state undo reaches again.
//
// Replay: MONKEY_SEED=<n> MONKEY_EVENTS=<count> designer_tests --gtest_filter='DesignSurface*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "DesignSurface.h"
#include "Designer.h"
#include "GrabHandle.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/controls/Label.h"
#include "tk/controls/Panel.h"
#include "tk/core/FormText.h"
#include "tk/testing/Testing.h"

using namespace kelo::designer;
namespace tt = tk::testing;

namespace {

constexpr const char* kForm =
    "object Form1: TForm1\n"
    "  Left = 100\n"
    "  Top = 100\n"
    "  Width = 400\n"
    "  Height = 300\n"
    "  object KeloSpinEdit1: TKeloSpinEdit\n"
    "    Left = 16\n"
    "    Top = 16\n"
    "    Width = 217\n"
    "    Height = 28\n"
    "    MaxValue = 100.0\n"
    "  end\n"
    "  object Panel1: TPanel\n"
    "    Left = 200\n"
    "    Top = 120\n"
    "    Width = 160\n"
    "    Height = 120\n"
    "  end\n"
    "end\n";

struct DesignSurface : ::testing::Test {
  tt::HeadlessApp app;
  tk::TClassRegistry classes;
  TDesignSurface surface;
  std::unique_ptr<TDesigner> designer;

  void SetUp() override {
    tk::RegisterStockClasses(classes);
    classes.Register(kelo::TKeloSpinEdit::StaticClass());
    designer = std::make_unique<TDesigner>(classes, &surface);
    surface.SetDesigner(designer.get());
    designer->OnSelectionChanged = [this] { surface.UpdateHandles(); };
    designer->OnFormReplaced = [this] { surface.FormReplaced(); };
    const std::string text = kForm;
    designer->OpenForm({text.begin(), text.end()});
    Form().Show();
    tt::ProcessMessages();
  }
  void TearDown() override {
    surface.FormReplaced();
    designer.reset();
  }
  tk::TForm& Form() { return *designer->DesignedForm(); }
  tk::TControl* Control(const std::string& name) {
    return dynamic_cast<tk::TControl*>(Form().FindComponent(name));
  }
  // A drag in the form's client coordinates, in a few steps.
  void Drag(tk::TPoint from, tk::TPoint to) {
    const tk::TPoint a = tt::ScreenPoint(Form(), from.X, from.Y);
    const tk::TPoint b = tt::ScreenPoint(Form(), to.X, to.Y);
    tt::MouseDown(a.X, a.Y);
    tt::MouseMove((a.X + b.X) / 2, (a.Y + b.Y) / 2);
    tt::MouseMove(b.X, b.Y);
    tt::MouseUp(b.X, b.Y);
    tt::ProcessMessages();
  }
  void Alt(bool down) {
    app.Backend().QueueKey(0x12, down, down ? tk::TShiftState{tk::ssAlt} : tk::TShiftState{});
    tt::ProcessMessages();
  }
};

TEST_F(DesignSurface, DraggingMovesOnTheGridUnlessAltIsHeld) {
  struct Case {
    int dx, dy;
    bool alt;
    tk::TPoint to;
  };
  for (const Case& c : {Case{21, 13, false, {40, 32}}, Case{3, 3, false, {16, 16}},
                        Case{-9, 30, false, {8, 48}}, Case{21, 13, true, {37, 29}}}) {
    tk::TControl* edit = Control("KeloSpinEdit1");
    edit->SetBounds(16, 16, 217, 28);
    if (c.alt) Alt(true);
    Drag({30, 20}, {30 + c.dx, 20 + c.dy});
    if (c.alt) Alt(false);
    EXPECT_EQ(edit->Left(), c.to.X) << c.dx << "," << c.dy;
    EXPECT_EQ(edit->Top(), c.to.Y) << c.dx << "," << c.dy;
    EXPECT_EQ(designer->Selection(), std::vector<tk::TComponent*>{edit});
  }
  // The spin edit took none of it.
  EXPECT_EQ(dynamic_cast<kelo::TKeloSpinEdit*>(Control("KeloSpinEdit1"))->Value(), 0);
}

TEST_F(DesignSurface, RubberBandOnTheFormSelectsWhatItMeets) {
  Drag({8, 8}, {250, 130});
  EXPECT_EQ(designer->Selection(),
            (std::vector<tk::TComponent*>{Control("KeloSpinEdit1"), Control("Panel1")}));
  // A click on the empty form selects the form.
  const tk::TPoint p = tt::ScreenPoint(Form(), 10, 250);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  EXPECT_EQ(designer->Selection(), std::vector<tk::TComponent*>{&Form()});
}

TEST_F(DesignSurface, APalettePickPlacesByClickOrDragInTheContainerUnderThePointer) {
  designer->StartPlacing(&tk::TLabel::StaticClass());
  const tk::TPoint p = tt::ScreenPoint(Form(), 19, 203);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  tk::TControl* label = Control("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), &Form());
  EXPECT_EQ(label->Left(), 16);  // snapped
  EXPECT_EQ(label->Top(), 200);
  EXPECT_EQ(designer->Placing(), nullptr);
  // Dragged inside the panel: the panel holds it, at the dragged (snapped) rectangle.
  designer->StartPlacing(&kelo::TKeloSpinEdit::StaticClass());
  Drag({209, 130}, {330, 161});
  tk::TControl* edit = Control("KeloSpinEdit2");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Parent(), Control("Panel1"));
  EXPECT_EQ(edit->BoundsRect(), tk::Rect(8, 8, 128, 40));
  EXPECT_NE(designer->FormText().find("    object KeloSpinEdit2: TKeloSpinEdit\n      Left = 8\n"),
            std::string::npos);
}

TEST_F(DesignSurface, TheBottomRightHandleResizesOnTheGrid) {
  tk::TControl* panel = Control("Panel1");
  const tk::TPoint at = tt::ScreenPoint(Form(), 210, 130);
  tt::Click(at.X, at.Y);
  tt::ProcessMessages();
  // The handle lies just outside the bottom-right corner (360, 240).
  const tk::TRect handle = GrabRect(panel->BoundsRect(), tk::akRight | tk::akBottom);
  EXPECT_EQ(handle, tk::Bounds(360, 240, kGrabSize, kGrabSize));
  Drag({362, 242}, {362 + 21, 242 + 13});
  EXPECT_EQ(panel->BoundsRect(), tk::Rect(200, 120, 384, 256));
  EXPECT_TRUE(designer->CanUndo());
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST_F(DesignSurface, MonkeyLeavesAFormThatReadsBackAndUndoesToItsStart) {
  const std::uint64_t seed = EnvNumber("MONKEY_SEED", 25);
  const std::uint64_t events = EnvNumber("MONKEY_EVENTS", 200);
  SCOPED_TRACE("MONKEY_SEED=" + std::to_string(seed) + " MONKEY_EVENTS=" + std::to_string(events));
  const std::string start = designer->FormText();
  std::mt19937_64 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  const std::uint16_t keys[] = {
      tk::VK_LEFT, tk::VK_RIGHT, tk::VK_UP, tk::VK_DOWN, tk::VK_DELETE, tk::VK_ESCAPE, 'C',
      'X',         'V',          'Z',       'Y',         tk::VK_TAB,    tk::VK_RETURN};
  const tk::TShiftStateFlag mods[] = {tk::ssCtrl, tk::ssShift, tk::ssCtrl};
  for (std::uint64_t i = 0; i < events; ++i) {
    const tk::TPoint a = tt::ScreenPoint(Form(), pick(420) - 10, pick(300) - 10);
    const tk::TPoint b = tt::ScreenPoint(Form(), pick(420) - 10, pick(300) - 10);
    switch (pick(6)) {
      case 0:
        tt::Click(a.X, a.Y);
        break;
      case 1:
        tt::MouseDown(a.X, a.Y, tk::mbLeft,
                      pick(2) ? tk::TShiftState{tk::ssShift} : tk::TShiftState{});
        tt::MouseMove(b.X, b.Y);
        tt::MouseUp(b.X, b.Y);
        break;
      case 2:
        designer->StartPlacing(pick(2) ? &kelo::TKeloSpinEdit::StaticClass()
                                       : &tk::TPanel::StaticClass());
        break;
      default:
        tt::KeyPress(keys[pick(std::size(keys))], tk::TShiftState{mods[pick(3)]});
        break;
    }
    tt::ProcessMessages();
    const std::string text = designer->FormText();
    ASSERT_EQ(tk::WriteTextForm(tk::ReadTextForm(text)), text) << "event " << i;
  }
  while (designer->CanUndo()) designer->Undo();
  EXPECT_EQ(designer->FormText(), start);
}

}  // namespace

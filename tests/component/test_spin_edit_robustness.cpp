// The spin edit under hostile handlers and settings: OnChange handlers that free the control, a
// unit that is not UTF-8, and clicks on a disabled control's gauge strip.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SpinEditFixture.h"
#include "tk/core/ComponentTracker.h"

using namespace kelo;
using kelo::testing::SpinEditFixture;
namespace tt = tk::testing;

namespace {

using SpinEditRobustness = SpinEditFixture;

struct FreeingCase {
  const char* what;
  std::function<void(SpinEditFixture&)> act;
};

// Guards against paths that touch the control after an OnChange handler freed it (the caret
// restored in Change, the gauge repainted in SetValue and the range setters, the gauge's focus
// after a click).
TEST_F(SpinEditRobustness, OnChangeThatFreesItsControlEndsEveryPathCleanly) {
  const std::vector<FreeingCase> cases = {
      {"typing with a unit", [](SpinEditFixture& f) { f.TypeOverAll("7"); }},
      {"SetValue", [](SpinEditFixture& f) { f.edit->SetValue(7); }},
      {"SetMaxValue", [](SpinEditFixture& f) { f.edit->SetMaxValue(-5); }},
      {"SetMinValue", [](SpinEditFixture& f) { f.edit->SetMinValue(5); }},
      {"SetPrecision", [](SpinEditFixture& f) { f.edit->SetPrecision(0); }},
      {"StepValue", [](SpinEditFixture& f) { f.edit->StepValue(nullptr, btNext); }},
      {"arrow key",
       [](SpinEditFixture& f) {
         f.edit->SetFocus();
         tt::KeyPress(tk::VK_DOWN);
       }},
      {"gauge click",
       [](SpinEditFixture& f) {
         const tk::TPoint p = tt::ScreenPoint(*f.edit->Gauge(), 150, 3);
         tt::Click(p.X, p.Y);
       }},
      {"leaving with an out-of-range text",
       [](SpinEditFixture& f) {
         f.edit->SetOnChange({});
         f.edit->SetValueUnit("");  // without a unit the typed text stays out of range
         f.TypeOverAll("500");
         f.edit->SetOnChange([&f](tk::TObject*) { delete f.edit; });
         f.Leave();
       }},
      {"leaving with an unparsable text",
       [](SpinEditFixture& f) {
         // The exit's first read of Value writes the text of MinValue, whose OnChange frees it.
         // With the gauge hidden nothing reads the value before, so "ab" stands until then.
         f.edit->Gauge()->SetVisible(false);
         f.edit->SetOnChange({});
         f.TypeOverAll("ab");
         f.edit->SetOnChange([&f](tk::TObject*) { delete f.edit; });
         f.Leave();
       }},
  };
  for (const FreeingCase& c : cases) {
    SCOPED_TRACE(c.what);
    edit = new kelo::testing::TProbeSpinEdit(form);
    edit->SetParent(form);
    edit->SetBounds(16, 16, 217, 28);
    Setup(0, 100, 2, 3, "mm");
    tk::TComponentTracker alive(edit);
    edit->SetOnChange([this](tk::TObject*) { delete edit; });
    EXPECT_NO_THROW(c.act(*this));
    EXPECT_TRUE(alive.Deleted());
    tt::ProcessMessages();
    EXPECT_EQ(tk::GetCaptureControl(), nullptr);
    if (alive.Exists()) delete edit;
  }
}

// Guards against endless recursion with a unit that is not UTF-8: the Latin-1 degree sign is
// read as Windows-1252 and shown as "°".
TEST_F(SpinEditRobustness, EightBitUnitIsReadAsWindows1252) {
  Setup(-50, 150, 1, 0);
  edit->SetValueUnit(
      "\xB0"
      "C");
  EXPECT_EQ(edit->ValueUnit(),
            "\xC2\xB0"
            "C");
  EXPECT_EQ(edit->Text(),
            "0.0 \xC2\xB0"
            "C");
  edit->SetValue(21.5);
  EXPECT_EQ(edit->Text(),
            "21.5 \xC2\xB0"
            "C");
  EXPECT_EQ(edit->Value(), 21.5);
  TypeOverAll("37");
  EXPECT_EQ(edit->Text(),
            "37.0 \xC2\xB0"
            "C");
  EXPECT_EQ(edit->Value(), 37);
  edit->SetValueUnit("\x80");  // Windows-1252's euro sign
  EXPECT_EQ(edit->Text(), "37.0 \xE2\x82\xAC");
}

// Guards against a disabled spin edit whose gauge strip still took a click: it set the value,
// threw from the focus change and kept the capture, so every later click threw too.
TEST_F(SpinEditRobustness, DisabledSpinEditIgnoresClicksOnItsGauge) {
  Setup(0, 100, 2, 50);
  other->SetFocus();
  edit->SetEnabled(false);
  const tk::TPoint p = tt::ScreenPoint(*edit->Gauge(), 180, 3);
  EXPECT_NO_THROW(tt::Click(p.X, p.Y));
  EXPECT_EQ(edit->Text(), "50.00");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(tk::GetCaptureControl(), nullptr);
  EXPECT_TRUE(other->Focused());
  const tk::TPoint q = tt::ScreenPoint(*other, 5, 5);
  EXPECT_NO_THROW(tt::Click(q.X, q.Y));
  EXPECT_TRUE(other->Focused());
}

// Guards against an OnChange exception during a gauge drag that left the strip holding the
// capture: the application reports it and the next click elsewhere works.
TEST_F(SpinEditRobustness, ThrowingOnChangeDuringAGaugeClickLeavesNoCapture) {
  Setup(0, 100, 2, 50);
  std::vector<std::string> errors;
  tk::Application->SetOnException(
      [&errors](tk::TObject*, const std::exception& e) { errors.push_back(e.what()); });
  edit->SetOnChange([](tk::TObject*) { throw std::runtime_error("rejected"); });
  const tk::TPoint p = tt::ScreenPoint(*edit->Gauge(), 180, 3);
  EXPECT_NO_THROW(tt::MouseDown(p.X, p.Y));
  EXPECT_EQ(errors, std::vector<std::string>{"rejected"});
  EXPECT_EQ(tk::GetCaptureControl(), nullptr);
  EXPECT_EQ(edit->Gauge()->ControlState() & tk::csLButtonDown, 0u);
  EXPECT_NO_THROW(tt::MouseUp(p.X, p.Y));
  const tk::TPoint q = tt::ScreenPoint(*other, 5, 5);
  tt::Click(q.X, q.Y);
  EXPECT_TRUE(other->Focused());
}

// Guards against an arrow that kept stepping after its release (14 -> 54 in 2 s) when OnChange
// threw on the first step and the pointer then left the arrow before the release.
TEST_F(SpinEditRobustness, ThrowingOnChangeDuringAnArrowPressStopsTheRepeat) {
  Setup(0, 100, 2, 14);
  std::vector<std::string> errors;
  tk::Application->SetOnException(
      [&errors](tk::TObject*, const std::exception& e) { errors.push_back(e.what()); });
  int calls = 0;
  edit->SetOnChange([&calls](tk::TObject*) {
    if (++calls == 1) throw std::runtime_error("rejected");
  });
  tk::TUpDown& arrows = *edit->UpDown();
  const tk::TRect up = arrows.ArrowRect(btNext);
  const tk::TPoint on = tt::ScreenPoint(arrows, up.Left + 3, up.Top + 3);
  tt::MouseDown(on.X, on.Y);
  const tk::TPoint off = tt::ScreenPoint(*other, 5, 5);
  tt::MouseMove(off.X, off.Y, {tk::ssLeft});
  tt::MouseUp(off.X, off.Y);
  tt::AdvanceClock(2000);
  tt::ProcessMessages();
  EXPECT_EQ(edit->Text(), "15.00");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(errors, std::vector<std::string>{"rejected"});
  EXPECT_FALSE(arrows.ArrowPressed(btNext));
  // Disabled afterwards, nothing ticks to focus it.
  edit->SetEnabled(false);
  tt::AdvanceClock(1000);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace

// docs-custom_control: a small control written on the toolkit (a level meter), registered for
// form descriptions, read from one, described to assistive technology, put on a designed form,
// and checked through tk::testing as its tests would.

#include <algorithm>
#include <cstdio>

#include <tk/app/Application.h>
#include <tk/controls/Form.h>
#include <tk/controls/GraphicControl.h>
#include <tk/core/ClassInfo.h>
#include <tk/core/FormReader.h>
#include <tk/core/FormText.h>
#include <tk/testing/Testing.h>
#include <tk/window/Accessible.h>
#include <tk/window/DesignerHook.h>
#include <tk/window/Window.h>

//! [class]
// A bar that fills Level percent of its width. Without a window of its own: its parent paints it
// (TGraphicControl); a control that takes the focus or the keyboard derives from TCustomControl.
class TLevelMeter : public tk::TGraphicControl {
 public:
  explicit TLevelMeter(tk::TComponent* owner) : tk::TGraphicControl(owner) {
    SetBounds(0, 0, 100, 12);
  }
  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  int Level() const { return FLevel; }
  // Setters change state and invalidate; painting happens later, in the paint cycle.
  void SetLevel(int level) {
    level = std::clamp(level, 0, 100);
    if (level == FLevel) return;
    FLevel = level;
    Invalidate();
    tk::NotifyAccessible(*this, tk::TAccessibleEvent::ValueChanged);
  }

  //! [accessible]
  // What a screen reader hears: a progress bar whose value is the level, 0..100.
  tk::TAccessibleRole AccessibleRole() const override { return tk::TAccessibleRole::ProgressBar; }
  bool AccessibleRange(tk::TAccessibleRange& range) const override {
    range = {static_cast<double>(FLevel), 0, 100, 1};
    return true;
  }
  //! [accessible]

 protected:
  void Paint() override {
    const tk::TRect client = ClientRect();
    const int filled = client.Width() * FLevel / 100;
    Canvas().Brush().SetColor(tk::clWindow);
    Canvas().FillRect(client);
    Canvas().Brush().SetColor(tk::clHighlight);
    Canvas().FillRect({client.Left, client.Top, client.Left + filled, client.Bottom});
  }

 private:
  int FLevel = 50;
};
//! [class]

//! [registration]
// The class information: the name form descriptions use, the parent class, how to create one,
// and the published properties (name, reader, writer, default: a value equal to the default is
// not stored).
const tk::TClassInfo& TLevelMeter::StaticClass() {
  static const tk::TClassInfo info(
      "TLevelMeter", &tk::TGraphicControl::StaticClass(),
      [](tk::TComponent* owner) { return new TLevelMeter(owner); },
      tk::TPropertyList<TLevelMeter>()
          .Integer("Level", &TLevelMeter::Level, &TLevelMeter::SetLevel, 50)
          .Take());
  return info;
}
//! [registration]

int main() {
  //! [test]
  tk::testing::HeadlessApp app;  // the Application on a headless backend, freed at scope exit
  tk::Application->Classes().Register(TLevelMeter::StaticClass());
  tk::TForm* form = nullptr;
  tk::Application->CreateForm(form);
  tk::ReadComponent(tk::ReadTextForm("object Form1: TForm\n"
                                     "  object Meter: TLevelMeter\n"
                                     "    Left = 10\n"
                                     "    Top = 10\n"
                                     "    Level = 25\n"
                                     "  end\n"
                                     "end\n"),
                    *form, tk::Application->Classes());
  form->Show();
  tk::testing::ProcessMessages();
  auto& meter = static_cast<TLevelMeter&>(*form->FindComponent("Meter"));
  // A quarter of the 100-pixel bar is filled: pixel 24 is, pixel 25 is not.
  const bool filled = tk::testing::PixelAt(meter, 24, 5) == tk::ColorToRGB(tk::clHighlight);
  const bool empty = tk::testing::PixelAt(meter, 25, 5) == tk::ColorToRGB(tk::clWindow);
  //! [test]

  tk::TAccessibleRange range;
  const bool described = meter.AccessibleRole() == tk::TAccessibleRole::ProgressBar &&
                         meter.AccessibleRange(range) && range.Value == 25 && range.Max == 100;

  //! [designing]
  // A designer takes the input of a designing form's controls: the meter's OnClick stays silent
  // and the hook hears the click instead, with no code in the control for it.
  struct TCountingHook : tk::IDesignerHook {
    int Messages = 0;
    bool IsDesignMsg(tk::TControl*, tk::TMessage&) override {
      ++Messages;
      return true;
    }
  } hook;
  int clicks = 0;
  meter.SetOnClick([&clicks](tk::TObject*) { ++clicks; });
  form->SetDesigner(&hook);
  form->SetDesigning(true);
  const tk::TPoint at = tk::testing::ScreenPoint(meter, 5, 5);
  tk::testing::Click(at.X, at.Y);
  form->SetDesigner(nullptr);
  //! [designing]

  std::printf("level %d: filled %d, empty %d, described %d, design messages %d, clicks %d\n",
              meter.Level(), filled, empty, described, hook.Messages, clicks);
  return meter.Level() == 25 && filled && empty && described && hook.Messages > 0 && clicks == 0
             ? 0
             : 1;
}

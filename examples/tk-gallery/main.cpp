// tk-gallery: the toolkit's stock controls in their states, to look at. With a display it runs
// in a real window; without one (or with an output path given) it renders the form headless to
// a PNG and says where.

#include <cstdio>
#include <exception>
#include <string>

#include "tk/Accessibility.h"
#include "tk/Application.h"
#include "tk/ApplicationScope.h"
#include "tk/BackendFactory.h"
#include "tk/Form.h"
#include "tk/Resources.h"
#include "tk/ScreenShot.h"
#include "tk/SpeedButton.h"
#include "tk/TrackBar.h"
#include "tk/UpDown.h"

namespace {

struct TTrackBarSetup {
  int Left, Top;
  tk::TTrackBarOrientation Orientation;
  tk::TTickMark TickMarks;
  tk::TTickStyle TickStyle = tk::tsAuto;
  std::int32_t Position = 3;
  bool Enabled = true;
  bool SliderVisible = true;
};

// Track bars in both orientations with every tick setting, disabled, without a slider, and
// the popup's configuration (0..1000, a tick every 50, thumb length 15, ticks on top).
tk::TTrackBar* BuildTrackBars(tk::TForm* form) {
  const TTrackBarSetup setups[] = {
      {8, 8, tk::trHorizontal, tk::tmBottomRight},
      {166, 8, tk::trHorizontal, tk::tmTopLeft},
      {324, 8, tk::trHorizontal, tk::tmBoth},
      {482, 8, tk::trHorizontal, tk::tmBottomRight, tk::tsNone},
      {166, 61, tk::trHorizontal, tk::tmBottomRight, tk::tsAuto, 7, false},
      {324, 61, tk::trHorizontal, tk::tmBoth, tk::tsAuto, 5, true, false},
      {8, 122, tk::trVertical, tk::tmBottomRight},
      {61, 122, tk::trVertical, tk::tmTopLeft},
      {114, 122, tk::trVertical, tk::tmBoth},
      {167, 122, tk::trVertical, tk::tmBottomRight, tk::tsAuto, 6, false},
  };
  tk::TTrackBar* first = nullptr;
  int number = 1;
  for (const TTrackBarSetup& s : setups) {
    auto* bar = new tk::TTrackBar(form);
    bar->SetParent(form);
    // Controls without a caption are named for screen readers.
    bar->SetAccessibleName("Track bar " + std::to_string(number++));
    bar->SetLeft(s.Left);
    bar->SetTop(s.Top);
    bar->SetOrientation(s.Orientation);
    bar->SetTickMarks(s.TickMarks);
    bar->SetTickStyle(s.TickStyle);
    bar->SetPosition(s.Position);
    bar->SetEnabled(s.Enabled);
    bar->SetSliderVisible(s.SliderVisible);
    if (!first) first = bar;
  }
  // The focused one (the first, given the focus below) and the popup's track bar.
  auto* popup = new tk::TTrackBar(form);
  popup->SetParent(form);
  popup->SetAccessibleName("Popup track bar");
  popup->SetBounds(8, 61, 150, 45);
  popup->SetMax(1000);
  popup->SetFrequency(50);
  popup->SetTabStop(false);
  popup->SetBounds(240, 130, 140, 25);
  popup->SetThumbLength(15);
  popup->SetTickMarks(tk::tmTopLeft);
  popup->SetPosition(500);
  auto* popupVertical = new tk::TTrackBar(form);
  popupVertical->SetParent(form);
  popupVertical->SetAccessibleName("Vertical popup track bar");
  popupVertical->SetMax(1000);
  popupVertical->SetFrequency(50);
  popupVertical->SetTabStop(false);
  popupVertical->SetOrientation(tk::trVertical);
  popupVertical->SetBounds(400, 122, 25, 140);
  popupVertical->SetThumbLength(15);
  popupVertical->SetTickMarks(tk::tmTopLeft);
  popupVertical->SetPosition(250);
  return first;
}

// Shows a button or an arrow held down, as if the left button had been pressed at (x, y) and
// not released yet. The control gives up capturing the mouse for that, so that the next one
// held does not take the capture (and with it the press) away; a click on it in a real window
// releases it.
void HoldDown(tk::TControl* control, int x, int y) {
  control->SetControlStyle(control->ControlStyle() & ~tk::csCaptureMouse);
  control->Perform(tk::WM_LBUTTONDOWN, 0, tk::MakeMouseLParam(x, y));
}

// Speed buttons with the drop button's glyphs: up, held down, latched Down in a group,
// disabled, the other glyph, and a wider one with a caption, up and Down.
void BuildSpeedButtons(tk::TForm* form, int top) {
  struct TButtonSetup {
    int Left, Width;
    const char* Glyph;
    const char* Caption;
    bool Pressed, Down, Enabled;
  };
  const TButtonSetup setups[] = {
      {8, 23, "DropDown", "", false, false, true},
      {36, 23, "DropDown", "", true, false, true},
      {64, 23, "DropDown", "", false, true, true},
      {92, 23, "DropDown", "", false, false, false},
      {120, 23, "DropLeft", "", false, false, true},
      {148, 23, "DropLeft", "", false, false, false},
      {176, 60, "DropDown", "Open", false, false, true},
      {241, 60, "DropDown", "Open", false, true, true},
      {306, 60, "DropDown", "Open", false, false, false},
  };
  int group = 1;
  for (const TButtonSetup& s : setups) {
    auto* button = new tk::TSpeedButton(form);
    button->SetParent(form);
    button->SetBounds(s.Left, top, s.Width, 22);
    button->SetGlyph(tk::LoadBitmap(tk::HInstance, s.Glyph));
    button->SetCaption(s.Caption);
    if (!*s.Caption) button->SetAccessibleName(std::string(s.Glyph) + " " + std::to_string(group));
    button->SetGroupIndex(group++);
    button->SetAllowAllUp(true);
    button->SetDown(s.Down);
    button->SetEnabled(s.Enabled);
    if (s.Pressed) HoldDown(button, 5, 5);
  }
}

// Up-downs: vertical up, with the up arrow held, disabled, at the spin edit's 13 x 17 and a
// large one; horizontal up, with the right arrow held, disabled.
void BuildUpDowns(tk::TForm* form, int top) {
  struct TUpDownSetup {
    int Left, Width, Height;
    tk::TUDOrientation Orientation;
    bool Pressed, Enabled;
  };
  const TUpDownSetup setups[] = {
      {380, 16, 24, tk::udVertical, false, true},  {402, 16, 24, tk::udVertical, true, true},
      {424, 16, 24, tk::udVertical, false, false}, {446, 13, 17, tk::udVertical, false, true},
      {465, 24, 40, tk::udVertical, false, true},  {495, 32, 16, tk::udHorizontal, false, true},
      {533, 32, 16, tk::udHorizontal, true, true}, {571, 32, 16, tk::udHorizontal, false, false},
  };
  // The first up-down's position, shown on a caption beside the row, as it steps.
  auto* shown = new tk::TSpeedButton(form);
  shown->SetParent(form);
  shown->SetBounds(380, top + 28, 40, 22);
  shown->SetCaption("50");
  bool first = true;
  int number = 1;
  for (const TUpDownSetup& s : setups) {
    auto* updown = new tk::TUpDown(form);
    updown->SetAccessibleName("Up-down " + std::to_string(number++));
    if (first) {
      updown->SetOnClick([updown, shown](tk::TObject*, tk::TUDBtnType) {
        shown->SetCaption(std::to_string(updown->Position()));
      });
      first = false;
    }
    updown->SetParent(form);
    updown->SetOrientation(s.Orientation);
    updown->SetBounds(s.Left, top, s.Width, s.Height);
    updown->SetPosition(50);
    updown->SetEnabled(s.Enabled);
    // Held in the gallery only to be looked at: no steps while it stays down.
    if (s.Pressed) {
      updown->SetIncrement(0);
      const tk::TRect r = updown->ArrowRect(tk::btNext);
      HoldDown(updown, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::EnableAccessibility();
    tk::TForm* form = nullptr;
    tk::Application->CreateForm(form);
    form->SetCaption("tk gallery");
    form->SetBounds(100, 100, 640, 360);
    tk::TTrackBar* focused = BuildTrackBars(form);
    BuildSpeedButtons(form, 282);
    BuildUpDowns(form, 282);
    form->Show();
    focused->SetFocus();
    const bool headless = tk::Application->Backend().Name() == "headless";
    if (headless || argc > 1) {
      const std::string png = argc > 1 ? argv[1] : "tk-gallery.png";
      tk::Application->ProcessMessages();
      tk::SaveScreenShot(*form, png);
      std::printf("Rendered the gallery to %s\n", png.c_str());
    } else {
      tk::Application->Run();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tk-gallery: %s\n", e.what());
    code = 1;
  }
  return code;
}

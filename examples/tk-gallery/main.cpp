// tk-gallery: the toolkit's stock controls in their states, to look at. With a display it runs
// in a real window; without one (or with an output path given) it renders the form headless to
// a PNG and says where.

#include <cstdio>
#include <exception>
#include <string>

#include "tk/Application.h"
#include "tk/Form.h"
#include "tk/ScreenShot.h"
#include "tk/TrackBar.h"

namespace {

struct TTrackBarSpec {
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
  const TTrackBarSpec specs[] = {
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
  for (const TTrackBarSpec& s : specs) {
    auto* bar = new tk::TTrackBar(form);
    bar->SetParent(form);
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

}  // namespace

int main(int argc, char** argv) {
  int code = 0;
  try {
    tk::Application = new tk::TApplication();
    tk::Application->Initialize();
    tk::TForm* form = nullptr;
    tk::Application->CreateForm(form);
    form->SetCaption("tk gallery");
    form->SetBounds(100, 100, 640, 290);
    tk::TTrackBar* focused = BuildTrackBars(form);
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
  delete tk::Application;
  tk::Application = nullptr;
  return code;
}

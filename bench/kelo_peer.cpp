// kelo_peer — TKeloSpinEdit (precision 2, range 0..100, 140x34) in the command line of the peer
// benchmark harness (common.h of the peers folder), so that every change can be measured side by
// side with Qt, GTK, FLTK and the standard library:
//
//   kelo_peer list
//   kelo_peer paint [N]          SetValue(v), then the whole control (the spin edit and every
//                                control inside it) painted into its form's back buffer before
//                                the call returns (as Qt's render() into a QImage)
//   kelo_peer paint-present [N]  as paint, plus one turn of the message loop, which presents the
//                                turn's repaints to the (headless) screen once
//   kelo_peer paint-own [N]      SetValue(v) + Repaint() of the spin edit's own window only: its
//                                child windows (gauge strip, button panel, arrows, drop button)
//                                are left out, so this is less work than the peers' paint
//   kelo_peer parse [N]          ParseValueText(text)
//   kelo_peer format [N]         FormatValue(v)
//   kelo_peer startup            a form with three spin edits on the backend a program gets by
//                                default (X11 with a display; TK_BACKEND chooses another), first
//                                frame presented, then exit
//   kelo_peer popup-drag [N]     the popup opened with the drop button held; each step moves the
//                                pointer along the track bar: the held button turns the move into
//                                a value, the text is written, the gauge repaints, the thumb
//                                follows, and one turn of the loop paints and presents
//
// The timed benchmarks run on the headless backend (in-memory surfaces, like Qt's offscreen
// platform). The note checks what was drawn: the final text, a hash of the back buffer, whether
// the headless screen shows the same pixels after the last turn, and presents per iteration.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "common.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/backends/BackendFactory.h"
#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/Form.h"
#include "tk/controls/TrackBar.h"
#include "tk/core/Messages.h"
#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Png.h"
#include "tk/testing/Testing.h"
#include "tk/window/WinControl.h"
#include "tk/window/Window.h"

namespace {

using namespace peers;
constexpr const char* kPeer = "kelo";

kelo::TKeloSpinEdit* MakeSpin(tk::TForm* form, int x, int y, double lo = 0, double hi = 100) {
  auto* s = new kelo::TKeloSpinEdit(form);  // owned by the form
  s->SetParent(form);
  // With AutoSize the edit would take its font's height when its window is created.
  s->SetAutoSize(false);
  s->SetBounds(x, y, 140, 34);
  s->SetPrecision(2);
  s->SetMinValue(lo);
  s->SetMaxValue(hi);
  s->SetIncrement(0.01);
  s->SetOnChange([](tk::TObject*) {});  // an application's (empty) handler
  return s;
}

// The global application on the named backend, deleted (forms, windows, backend) at scope exit.
class App {
 public:
  explicit App(const std::string& backend) {
    tk::Application->Initialize(tk::CreateBackend(backend));
  }
  // The backend a program gets by default.
  App() { tk::Application->Initialize(tk::CreateDefaultBackend()); }

 private:
  tk::TApplicationScope FScope;
};

// One shown form whose client area is one spin edit, settled.
class Bench {
 public:
  Bench() : FApp("headless") {
    tk::Application->CreateForm(FForm);
    FForm->SetCaption("peers: kelo");
    FSpin = MakeSpin(FForm, 0, 0);
    FForm->SetClientSize(FSpin->Width(), FSpin->Height());
    FForm->Show();
    tk::Application->ProcessMessages();
  }
  kelo::TKeloSpinEdit& Spin() { return *FSpin; }
  // What the last paint drew, read through the form's canvas.
  tk::TBitmap BackBuffer() {
    const tk::TRect r{0, 0, FForm->ClientWidth(), FForm->ClientHeight()};
    tk::TBitmap shot(r.Width(), r.Height());
    shot.Canvas().CopyRect(r, FForm->Canvas(), r);
    return shot;
  }
  const tk::THeadlessBackend::Surface* Screen() {
    auto* hb = dynamic_cast<tk::THeadlessBackend*>(&tk::Application->Backend());
    if (!hb || hb->StackingOrder().empty()) return nullptr;
    return hb->FindSurface(hb->StackingOrder().back());
  }

 private:
  App FApp;
  tk::TForm* FForm = nullptr;
  kelo::TKeloSpinEdit* FSpin = nullptr;
};

unsigned long long Hash(const tk::TBitmap& b) {
  return fnv(reinterpret_cast<const unsigned char*>(b.Bits()),
             size_t(b.Width()) * size_t(b.Height()) * 4);
}

// Invalidates the control and every control inside it: a window's own invalidation leaves out
// the child windows it clips.
void InvalidateAll(tk::TControl& c) {
  c.Invalidate();
  if (tk::TWinControl* w = c.AsWinControl())
    for (int i = 0; i < w->ControlCount(); ++i) InvalidateAll(*w->Controls(i));
}

enum class PaintMode { Whole, WholePresent, Own };

void Paint(int n, PaintMode mode) {
  const char* bench = mode == PaintMode::Whole          ? "paint"
                      : mode == PaintMode::WholePresent ? "paint-present"
                                                        : "paint-own";
  Bench b;
  const std::vector<double> values = make_values();
  const tk::THeadlessBackend::Surface* screen = b.Screen();
  const int presents0 = screen ? screen->PresentCount : 0;
  const double ns = time_loop(n, [&](int i) {
    b.Spin().SetValue(values[i % kValues]);
    if (mode == PaintMode::Own) {
      b.Spin().Repaint();
      return;
    }
    InvalidateAll(b.Spin());
    b.Spin().Update();
    if (mode == PaintMode::WholePresent) tk::Application->ProcessMessages();
  });
  const int presents = screen ? screen->PresentCount - presents0 : 0;
  // The turn that follows the last write shows it.
  tk::Application->ProcessMessages();
  const tk::TBitmap frame = b.BackBuffer();
  std::string shown = "n/a";
  if (screen) shown = Hash(screen->Pixels) == Hash(frame) ? "same" : "DIFFERENT";
  const std::string path = dump_path(kPeer, bench, "png");
  if (!path.empty()) tk::SavePng(frame, path);
  char info[256];
  std::snprintf(info, sizeof info,
                "size=%dx%d text=%s pixels=%016llx screen=%s presents/iter=%.2f backend=%s",
                b.Spin().Width(), b.Spin().Height(), b.Spin().Text().c_str(), Hash(frame),
                shown.c_str(), double(presents) / (n + n / 10),
                tk::Application->Backend().Name().c_str());
  report(kPeer, bench, ns, n, info);
}

// The pointer visits the track's pixels in the common order of the inputs (a stride that is prime
// to the track length), so that every step lands elsewhere and changes the value.
void PopupDrag(int n) {
  Bench b;
  kelo::TKeloSpinEdit& spin = b.Spin();
  const tk::TPoint press = spin.DropButton()->ClientToScreen({4, 4});
  tk::testing::MouseDown(press.X, press.Y);
  tk::Application->ProcessMessages();
  if (!spin.Popup() || !spin.Popup()->Visible()) throw std::runtime_error("the popup did not open");
  tk::TTrackBar& bar = *spin.TrackBar();
  const tk::TRect channel = bar.ChannelRect();
  const tk::TPoint left = bar.ClientToScreen({channel.Left, (channel.Top + channel.Bottom) / 2});
  const int length = channel.Right - channel.Left;
  if (length < 2) throw std::runtime_error("the track bar has no channel");
  int steps = 0;
  const double ns = time_loop(n, [&](int i) {
    tk::testing::MouseMove(left.X + int((long long)(i % kValues) * 7919 % length), left.Y);
    tk::Application->ProcessMessages();
    ++steps;
  });
  const int position = bar.Position();
  const std::string text = spin.Text();
  tk::TForm& popup = *spin.Popup();
  const tk::TRect r{0, 0, popup.ClientWidth(), popup.ClientHeight()};
  tk::TBitmap shot(r.Width(), r.Height());
  shot.Canvas().CopyRect(r, popup.Canvas(), r);
  const unsigned long long popupPixels = Hash(shot);
  tk::testing::MouseUp(press.X, press.Y);
  tk::Application->ProcessMessages();
  char info[200];
  std::snprintf(info, sizeof info,
                "track=%dpx steps=%d text=%s position=%d pixels=%016llx popup=%s", length, steps,
                text.c_str(), position, popupPixels,
                spin.Popup()->Visible() ? "still-open" : "closed");
  report(kPeer, "popup-drag", ns, n, info);
}

void Parse(int n) {
  Bench b;
  const std::vector<std::string> texts = make_texts();
  double sum = 0;
  const double ns =
      time_loop(n, [&](int i) { sum += b.Spin().ParseValueText(texts[i % kValues]); });
  char info[64];
  std::snprintf(info, sizeof info, "sum=%.2f sep=%c", sum, tk::DecimalSeparator());
  report(kPeer, "parse", ns, n, info);
}

void Format(int n) {
  Bench b;
  const std::vector<double> values = make_values();
  long long chars = 0;
  const double ns =
      time_loop(n, [&](int i) { chars += b.Spin().FormatValue(values[i % kValues]).size(); });
  char info[64];
  std::snprintf(info, sizeof info, "chars=%lld", chars);
  report(kPeer, "format", ns, n, info);
}

// Run() shows the main form (surface created, first frame painted and presented, window
// mapped); the WM_CLOSE posted beforehand is handled by the loop's first turn and ends Run.
int Startup() {
  App app;
  tk::TForm* form = nullptr;
  tk::Application->CreateForm(form);
  form->SetCaption("peers: kelo");
  MakeSpin(form, 10, 6);
  MakeSpin(form, 10, 48);
  MakeSpin(form, 10, 90, -100, 100);
  form->SetClientSize(160, 130);
  tk::PostMessage(form->Handle(), tk::WM_CLOSE);
  tk::Application->Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage(argv[0]);
  const std::string mode = argv[1];
  try {
    if (mode == "list")
      std::puts("paint\npaint-present\npaint-own\nparse\nformat\nstartup\npopup-drag");
    else if (mode == "paint")
      Paint(arg_n(argc, argv, kPaintN), PaintMode::Whole);
    else if (mode == "paint-present")
      Paint(arg_n(argc, argv, kPaintN), PaintMode::WholePresent);
    else if (mode == "paint-own")
      Paint(arg_n(argc, argv, kPaintN), PaintMode::Own);
    else if (mode == "parse")
      Parse(arg_n(argc, argv, kConvN));
    else if (mode == "format")
      Format(arg_n(argc, argv, kConvN));
    else if (mode == "startup")
      return Startup();
    else if (mode == "popup-drag")
      PopupDrag(arg_n(argc, argv, kPaintN / 10));
    else
      return usage(argv[0]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelo_peer %s: %s\n", mode.c_str(), e.what());
    return 1;
  }
  return 0;
}

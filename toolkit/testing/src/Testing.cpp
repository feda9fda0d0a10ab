#include "tk/testing/Testing.h"

#include "tk/core/Exceptions.h"
#include "tk/graphics/Png.h"
#include "tk/window/Control.h"

namespace tk::testing {

namespace {

THeadlessBackend& Headless() {
  if (!Application || !Application->Initialized())
    throw EWindowError("tk::testing needs a HeadlessApp");
  auto* backend = dynamic_cast<THeadlessBackend*>(&Application->Backend());
  if (!backend) throw EWindowError("tk::testing needs the headless backend");
  return *backend;
}

// The screen as it stands when the current turn of the loop ends: repaints done so far in this
// turn are presented then.
THeadlessBackend& Screen() {
  THeadlessBackend& backend = Headless();
  Application->WindowContext().PresentAll();
  return backend;
}

// Delivers the queued input through the loop's input stage, as a turn of the loop would.
void Deliver() {
  Application->WindowContext().PumpEvents(0);
}

}  // namespace

HeadlessApp::HeadlessApp(TSize screen) {
  auto backend = std::make_unique<THeadlessBackend>(screen);
  FBackend = backend.get();
  Application->Initialize(std::move(backend));
  // Tests see the same separator whatever the machine's locale; they may set another.
  Application->SetDecimalSeparator('.');
}

void MouseDown(int sx, int sy, TMouseButton button, TShiftState shift) {
  Headless().QueuePointerButton({sx, sy}, button, true, shift);
  Deliver();
}

void MouseMove(int sx, int sy, TShiftState shift) {
  Headless().QueuePointerMove({sx, sy}, shift);
  Deliver();
}

void MouseUp(int sx, int sy, TMouseButton button, TShiftState shift) {
  Headless().QueuePointerButton({sx, sy}, button, false, shift);
  Deliver();
}

void Click(int sx, int sy, TMouseButton button) {
  MouseDown(sx, sy, button);
  MouseUp(sx, sy, button);
}

TPoint ScreenPoint(const TControl& control, int x, int y) {
  return control.ClientToScreen({x, y});
}

void KeyPress(std::uint16_t virtualKey, TShiftState shift) {
  Headless().QueueKey(virtualKey, true, shift);
  Headless().QueueKey(virtualKey, false, shift);
  Deliver();
}

void TypeText(std::string_view utf8) {
  Headless().QueueText(utf8);
  Deliver();
}

void ProcessMessages() {
  if (Application) Application->ProcessMessages();
}

void AdvanceClock(std::uint64_t ms) {
  THeadlessBackend& backend = Headless();
  TWindowContext& context = Application->WindowContext();
  // In steps from one due timer to the next, so that each fires as often as it would have.
  for (;;) {
    const int next = context.MsUntilNextTimer();
    if (next < 0 || static_cast<std::uint64_t>(next) > ms) break;
    backend.AdvanceClock(static_cast<std::uint64_t>(next));
    ms -= static_cast<std::uint64_t>(next);
    Application->ProcessMessages();
  }
  backend.AdvanceClock(ms);
}

TColor PixelAt(const TControl& control, int x, int y) {
  return Screen().ScreenPixel(control.ClientToScreen({x, y}));
}

void SavePng(const TControl& control, const std::string& path) {
  const TPoint o = control.ClientToScreen({0, 0});
  const TRect client = control.ClientRect();
  const TBitmap shot = Screen().ScreenShot(Bounds(o.X, o.Y, client.Width(), client.Height()));
  tk::SavePng(shot, path);
}

}  // namespace tk::testing

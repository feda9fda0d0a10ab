/*
 * Drives the toolkit in tests without a display. HeadlessApp builds the global Application on a
 * THeadlessBackend. The helpers feed pointer, key and text input straight to the window system and
 * read pixels back from the backend's composited surfaces. Mouse helpers take screen coordinates;
 * ScreenPoint converts from a control's client area.
 */
#include "tk/Testing.h"

#include "tk/Control.h"
#include "tk/Png.h"
#include "tk/WinControl.h"
#include "window/WindowSystem.h"

namespace tk::testing {

namespace {

// Throws unless the application was initialized with a headless backend, so helpers that need the
// simulated screen fail early against a real display.
THeadlessBackend& Headless() {
  if (!Application || !Application->Initialized())
    throw EWindowError("tk::testing needs a HeadlessApp");
  auto* backend = dynamic_cast<THeadlessBackend*>(&Application->Backend());
  if (!backend) throw EWindowError("tk::testing needs the headless backend");
  return *backend;
}

}  // namespace

HeadlessApp::HeadlessApp(TSize screen) {
  if (Application) throw EWindowError("An application object exists already");
  auto backend = std::make_unique<THeadlessBackend>(screen);
  FBackend = backend.get();
  Application = new TApplication(nullptr);
  Application->Initialize(std::move(backend));
  // Tests see the same separator whatever the machine's locale; they may set another.
  Application->SetDecimalSeparator('.');
}

HeadlessApp::~HeadlessApp() {
  delete Application;
  Application = nullptr;
}

void MouseDown(int sx, int sy, TMouseButton button, TShiftState shift) {
  // The backend's pointer position is set first, so it already matches the event when the window
  // system dispatches it.
  Headless().SetPointerPosition({sx, sy});
  TWindowSystem::Get().PointerButton({sx, sy}, button, true, shift);
}

void MouseMove(int sx, int sy, TShiftState shift) {
  Headless().SetPointerPosition({sx, sy});
  TWindowSystem::Get().PointerMove({sx, sy}, shift);
}

void MouseUp(int sx, int sy, TMouseButton button, TShiftState shift) {
  Headless().SetPointerPosition({sx, sy});
  TWindowSystem::Get().PointerButton({sx, sy}, button, false, shift);
}

void Click(int sx, int sy, TMouseButton button) {
  // Press and release go to the same screen point; no message processing runs between them.
  MouseDown(sx, sy, button);
  MouseUp(sx, sy, button);
}

TPoint ScreenPoint(const TControl& control, int x, int y) {
  return control.ClientToScreen({x, y});
}

void KeyPress(std::uint16_t virtualKey, TShiftState shift) {
  TWindowSystem::Get().Key(virtualKey, true, shift);
  TWindowSystem::Get().Key(virtualKey, false, shift);
}

void TypeText(std::string_view utf8) {
  TWindowSystem::Get().Text(utf8);
}

void ProcessMessages() {
  if (Application) Application->ProcessMessages();
}

void AdvanceClock(std::uint64_t ms) {
  Headless().AdvanceClock(ms);
}

TColor PixelAt(const TControl& control, int x, int y) {
  return Headless().ScreenPixel(control.ClientToScreen({x, y}));
}

void SavePng(const TControl& control, const std::string& path) {
  const TPoint o = control.ClientToScreen({0, 0});
  const TRect client = control.ClientRect();
  // Only the client area is captured, read from the composited screen, so any surface lying on top
  // of the control shows in the image.
  const TBitmap shot = Headless().ScreenShot(Bounds(o.X, o.Y, client.Width(), client.Height()));
  tk::SavePng(shot, path);
}

}  // namespace tk::testing

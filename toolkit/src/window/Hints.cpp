// Tooltips: when the pointer rests on a control that shows its hint, a small window with the hint
// text appears below the pointer; it goes when the pointer leaves the control, on a press or a
// key, and after a while. The window is the window system's own: a borderless stay-on-top window
// that never takes the focus and that the pointer passes through.

#include <algorithm>

#include "tk/Canvas.h"
#include "window/WindowSystem.h"

namespace tk {

namespace {

// The classic tooltip: the text on the info colour in a black one-pixel frame, 2 pixels of room
// left and right and 1 above and below the text, inside the frame.
class THintWindow final : public TWinControl {
 public:
  THintWindow() : TWinControl(nullptr) {
    InitVisible(false);
    SetColor(clInfoBk);
    Font().SetColor(clInfoText);
  }

  void ActivateHint(TPoint screen, const std::string& text, TSize screenSize) {
    SetText(text);
    const int width = Font().TextWidth(text) + 6 + 2;
    const int height = Font().GetTextMetrics().tmHeight + 2 + 2;
    // Below the pointer's arrow, kept on the screen.
    int x = screen.X;
    int y = screen.Y + kBelowPointer;
    if (screenSize.cx > 0) x = std::clamp(x, 0, std::max(0, screenSize.cx - width));
    if (screenSize.cy > 0 && y + height > screenSize.cy) y = screen.Y - height;
    SetBounds(x, std::max(0, y), width, height);
    Show();
    HandleNeeded();
    Invalidate();
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    params.Style = WS_POPUP | (Visible() ? WS_VISIBLE : 0u);
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  }
  void PaintWindow(TCanvas& canvas) override {
    TCanvasStateSaver saver(canvas);
    canvas.Font().Assign(Font());
    // The frame is drawn in the client area: a top-level window shows only its client area.
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(ClientRect());
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(3, 2, GetText());
  }

 private:
  static constexpr int kBelowPointer = 20;
};

bool ShowsHint(const TControl* control) {
  return control && control->ShowHint() && !control->Hint().empty();
}

}  // namespace

void TWindowSystem::HintPointerMove(TControl* target) {
  if (target == FHintWindow) return;
  if (target != FHintControl) {
    CancelHint(false);
    FHintControl = target;
  }
  if (FHintShown || FHintSuppressed || !ShowsHint(target)) return;
  // The pointer has to rest: every move starts the pause again.
  if (!FHintTimer) FHintTimer = RegisterTimerSink([this] { HintTimer(); });
  SetTimer(FHintTimer, 0, kHintPauseMs);
}

void TWindowSystem::CancelHint(bool suppressUntilLeave) {
  if (FHintTimer) KillTimer(FHintTimer, 0);
  if (FHintShown && FHintWindow) FHintWindow->Hide();
  FHintShown = false;
  FHintSuppressed = suppressUntilLeave;
  if (!suppressUntilLeave) FHintControl = nullptr;
}

void TWindowSystem::HintTimer() {
  KillTimer(FHintTimer, 0);
  if (FHintShown) {
    CancelHint(true);  // shown long enough: not again until the pointer leaves the control
    return;
  }
  if (!ShowsHint(FHintControl) || FHintSuppressed) return;
  ShowHintFor(FHintControl);
}

void TWindowSystem::ShowHintFor(TControl* control) {
  if (!FHintWindow) FHintWindow = new THintWindow();
  static_cast<THintWindow*>(FHintWindow)
      ->ActivateHint(FPointer, control->Hint(), FBackend.ScreenSize());
  FHintShown = true;
  SetTimer(FHintTimer, 0, kHintHideMs);
}

void TWindowSystem::DestroyHintWindow() {
  CancelHint(false);
  TWinControl* window = FHintWindow;
  FHintWindow = nullptr;
  delete window;
}

}  // namespace tk

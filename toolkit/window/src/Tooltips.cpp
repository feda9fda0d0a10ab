#include "Tooltips.h"

#include <algorithm>

#include "WindowSystem.h"
#include "tk/graphics/Canvas.h"
#include "tk/window/WinControl.h"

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

TTooltips::~TTooltips() {
  DestroyWindow();
}

void TTooltips::DestroyWindow() {
  Cancel(false);
  TWinControl* window = FWindow;
  FWindow = nullptr;
  delete window;
}

void TTooltips::PointerMove(TControl* target) {
  if (target == FWindow) return;
  if (target != FControl) {
    Cancel(false);
    FControl = target;
  }
  if (FShown || FSuppressed || !ShowsHint(target)) return;
  // The pointer has to rest: every move starts the pause again.
  TEventLoop& loop = FSystem.Loop();
  if (!FTimer) FTimer = loop.RegisterTimerSink([this] { Tick(); });
  loop.SetTimer(FTimer, 0, kHintPauseMs);
}

void TTooltips::Cancel(bool suppressUntilLeave) {
  if (FTimer) FSystem.Loop().KillTimer(FTimer, 0);
  if (FShown && FWindow) FWindow->Hide();
  FShown = false;
  FSuppressed = suppressUntilLeave;
  if (!suppressUntilLeave) FControl = nullptr;
}

void TTooltips::ControlGone(TControl* control) {
  if (FControl == control) Cancel(false);
}

void TTooltips::Tick() {
  FSystem.Loop().KillTimer(FTimer, 0);
  if (FShown) {
    Cancel(true);  // shown long enough: not again until the pointer leaves the control
    return;
  }
  if (!ShowsHint(FControl) || FSuppressed) return;
  ShowFor(FControl);
}

void TTooltips::ShowFor(TControl* control) {
  if (!FWindow) FWindow = new THintWindow();
  static_cast<THintWindow*>(FWindow)->ActivateHint(FSystem.Input().Pointer(), control->Hint(),
                                                   FSystem.Backend().ScreenSize());
  FShown = true;
  FSystem.Loop().SetTimer(FTimer, 0, kHintHideMs);
}

}  // namespace tk

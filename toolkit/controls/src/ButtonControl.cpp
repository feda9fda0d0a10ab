/*
 * A base for buttons that draw a small glyph beside their caption. The glyph sits in a 13-pixel
 * cell at the left, centred vertically, with the caption 4 pixels after the cell. Mouse presses go
 * through the shared press behaviour; a release of Space or Alt with the caption's accelerator
 * clicks, and the accelerator also moves the focus. GlyphSize and DrawGlyph supply the glyph's
 * size and look.
 */
#include "tk/controls/ButtonControl.h"

#include "CaptionText.h"
#include "tk/core/ClassInfo.h"

namespace tk {

namespace {
// Between the glyph and the caption.
constexpr int kCaptionGap = 4;
}  // namespace

const TClassInfo& TButtonControl::StaticClass() {
  using T = TButtonControl;
  // No factory is passed; only the Color property, defaulting to clBtnFace, is published.
  static const TClassInfo info("TButtonControl", &TCustomControl::StaticClass(), {},
                               TPropertyList<T>()
                                   // Button faces are in the face colour unless told otherwise.
                                   .Color("Color", static_cast<TColor (T::*)() const>(&T::Color),
                                          static_cast<void (T::*)(TColor)>(&T::SetColor), clBtnFace)
                                   .Take());
  return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque);
  SetColor(clBtnFace);
  SetTabStop(true);
  FBehavior.OnChange = [this] { Invalidate(); };
}

TRect TButtonControl::GlyphRect() const {
  const int size = 13;
  // The cell height is 13 even when the glyph is smaller, so a 12-pixel circle and a 13-pixel box
  // share the same top. Example: ClientHeight 17 gives top 2, and a 12-pixel glyph gives {0, 2,
  // 12, 14}.
  const int top = (ClientHeight() - size) / 2;
  // The 12-pixel circle sits in the same 13-pixel cell as the box.
  const int glyph = GlyphSize();
  return {0, top, glyph, top + glyph};
}

TRect TButtonControl::CaptionRect() {
  TCanvas& canvas = Canvas();
  // The font is set on the canvas first, because the caption's extent depends on it.
  canvas.Font().Assign(Font());
  const TSize text = CaptionExtent(canvas, Caption());
  // The caption's left edge is fixed at 17 whatever GlyphSize returns.
  const int left = 13 + kCaptionGap;
  const int top = (ClientHeight() - text.cy) / 2;
  return {left, top, left + text.cx, top + text.cy};
}

bool TButtonControl::DialogKey(std::uint16_t key, TShiftState shift) {
  // Only Alt with the caption's accelerator is answered; Enter and Escape pass on to others.
  if (!shift.Contains(ssAlt) || !IsAccelerator(key, Caption())) return false;
  if (CanFocus()) SetFocus();
  Click();
  return true;
}

void TButtonControl::Dispatch(TMessage& message) {
  FBehavior.Handle(message, *this);
  TCustomControl::Dispatch(message);
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && !Focused() && CanFocus()) SetFocus();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButtonControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == VK_SPACE && !FSpaceDown) {
    FSpaceDown = true;
    Invalidate();
  }
}

void TButtonControl::KeyUp(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // A click comes on the release of Space, and only if the press started while this control had
  // the focus.
  if (key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    Invalidate();
    Click();
  }
}

void TButtonControl::DoExit() {
  FSpaceDown = false;
  TCustomControl::DoExit();
}

void TButtonControl::EnabledChanged() {
  if (!Enabled()) {
    FBehavior.Cancel();
    FSpaceDown = false;
  }
  TCustomControl::EnabledChanged();
}

void TButtonControl::Paint() {
  TCanvas& canvas = Canvas();
  TCanvasStateSaver saver(canvas);
  const TRect client = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(client);
  DrawGlyph(canvas, GlyphRect());
  const TRect text = CaptionRect();
  canvas.Font().Assign(Font());
  DrawCaption(canvas, text.Left, text.Top, Caption(), Enabled());
  // Without a caption there is no focus rectangle; otherwise it surrounds the caption with a
  // 1-pixel margin.
  if (Focused() && !Caption().empty())
    DrawFocusRect(canvas, {text.Left - 1, text.Top - 1, text.Right + 1, text.Bottom + 1});
}

}  // namespace tk

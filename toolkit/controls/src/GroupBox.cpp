#include "tk/controls/GroupBox.h"

#include "CaptionText.h"
#include "tk/core/ClassInfo.h"

namespace tk {

namespace {
constexpr int kCaptionIndent = 8;
}  // namespace

const TClassInfo& TGroupBox::StaticClass() {
  using T = TGroupBox;
  static const TClassInfo info(
      "TGroupBox", &TCustomControl::StaticClass(),
      [](TComponent* owner) { return new TGroupBox(owner); },
      TPropertyList<T>()
          .Color("Color", static_cast<TColor (T::*)() const>(&T::Color),
                 static_cast<void (T::*)(TColor)>(&T::SetColor), clBtnFace)
          .String("Caption", &T::Caption, &T::SetCaption)
          .Take());
  return info;
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption |
                  csDoubleClicks | csOpaque);
  SetBounds(0, 0, 185, 105);
  SetColor(clBtnFace);
}

void TGroupBox::AlignControls(TRect& rect) {
  // Inside the frame, below the caption.
  const int textHeight = Font().GetTextMetrics().tmHeight;
  rect = {rect.Left + 2, rect.Top + textHeight, rect.Right - 2, rect.Bottom - 2};
  TCustomControl::AlignControls(rect);
}

void TGroupBox::Paint() {
  TCanvas& canvas = Canvas();
  TCanvasStateSaver saver(canvas);
  const TRect client = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(client);
  canvas.Font().Assign(Font());
  const TSize text = CaptionExtent(canvas, Caption());
  const int top = text.cy / 2;
  // The etched frame: two rectangles, the light one one pixel down and right.
  const TRect frame{client.Left, top, client.Right - 1, client.Bottom - 1};
  canvas.Brush().SetColor(clBtnHighlight);
  canvas.FrameRect(frame.Offset(1, 1));
  canvas.Brush().SetColor(clBtnShadow);
  canvas.FrameRect(frame);
  if (Caption().empty()) return;
  // The caption, on the face colour with one pixel of room at each side, over the frame's top.
  const int x = kCaptionIndent;
  canvas.Brush().SetColor(Color());
  canvas.FillRect({x - 1, 0, x + text.cx + 1, text.cy});
  canvas.Font().SetColor(Font().Color());
  DrawCaption(canvas, x, 0, Caption(), Enabled());
}

}  // namespace tk

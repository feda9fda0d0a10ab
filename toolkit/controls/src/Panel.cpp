/*
 * Draws a panel: a colour fill framed by up to two 3D bevels with a border gap between them, and
 * an optional centred caption. The same bevel and border settings shrink the area that
 * AlignControls leaves for child controls, which is why every setter realigns as well as
 * repainting. Paint walks the rectangle inwards in a fixed order: outer bevel, fill, border, inner
 * bevel, then caption.
 */
#include "tk/controls/Panel.h"

#include "Frame3D.h"
#include "tk/core/ClassInfo.h"

namespace tk {

namespace {
const std::vector<std::string> kBevelNames{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
}

const TClassInfo& TPanel::StaticClass() {
  static const TClassInfo info(
      "TPanel", &TCustomControl::StaticClass(), [](TComponent* owner) { return new TPanel(owner); },
      TPropertyList<TPanel>()
          .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, kBevelNames, bvRaised)
          .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, kBevelNames, bvNone)
          .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
          .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
          .Take());
  return info;
}

// The panel starts at 185 by 41 and paints with its own button-face colour rather than its
// parent's.
TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csAcceptsControls | csSetCaption | csOpaque);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

void TPanel::SetBevelOuter(TBevelCut v) {
  if (v == FBevelOuter) return;
  FBevelOuter = v;
  // The inset used by AlignControls depends on this value, so the children are laid out again
  // before the repaint.
  Realign();
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut v) {
  if (v == FBevelInner) return;
  FBevelInner = v;
  Realign();
  Invalidate();
}

void TPanel::SetBevelWidth(int v) {
  // A bevel is at least one pixel wide; values below 1 become 1.
  if (v < 1) v = 1;
  if (v == FBevelWidth) return;
  FBevelWidth = v;
  Realign();
  Invalidate();
}

void TPanel::SetBorderWidth(int v) {
  if (v < 0) v = 0;
  if (v == FBorderWidth) return;
  FBorderWidth = v;
  Realign();
  Invalidate();
}

// Any bevel other than bvNone, bvSpace included, takes FBevelWidth. For example, a border of 2
// with both bevels set 1 wide insets the children by 4 on every side.
void TPanel::AlignControls(TRect& rect) {
  int inset = FBorderWidth;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  rect = {rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
  TCustomControl::AlignControls(rect);
}

namespace {

// The rectangle Frame3D leaves inside `width` rings: one pixel off each side per ring while the
// rectangle is not empty.
void SkipRings(TRect& r, int width) {
  for (int i = 0; i < width && !r.IsEmpty(); ++i)
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

}  // namespace

void TPanel::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  // Everything that is not a raised or lowered bevel has the panel's colour (a bevel's space,
  // the border width and the face): one fill inside the outer bevel, then the inner bevel over it.
  auto bevel = [&](TBevelCut cut) {
    // A space bevel draws nothing; it only steps the rectangle inwards by the bevel width.
    if (cut == bvSpace) SkipRings(r, FBevelWidth);
    if (cut != bvLowered && cut != bvRaised) return;
    const TColor top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    Frame3D(canvas, r, top, bottom, FBevelWidth);
  };
  // A space outer bevel is skipped until after the fill, so that its rings take the panel colour.
  // A raised or lowered one is drawn first, and the fill then covers only what lies inside it.
  if (FBevelOuter != bvSpace) bevel(FBevelOuter);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  if (FBevelOuter == bvSpace) bevel(FBevelOuter);
  SkipRings(r, FBorderWidth);
  bevel(FBevelInner);
  const std::string& caption = Caption();
  if (!caption.empty()) {
    canvas.Font().Assign(Font());
    canvas.Brush().SetStyle(bsClear);
    const TSize size = canvas.TextExtent(caption);
    // TextRect clips the caption to whatever is left inside the bevels and border.
    canvas.TextRect(r, r.Left + (r.Width() - size.cx) / 2, r.Top + (r.Height() - size.cy) / 2,
                    caption);
  }
}

}  // namespace tk

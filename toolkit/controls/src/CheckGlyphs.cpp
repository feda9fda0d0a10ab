#include "CheckGlyphs.h"

#include "Frame3D.h"

namespace tk {

namespace {

// The check mark's columns in the box: from (3, 5) three pixels tall, down to the bottom of the V
// at column 5, then up to column 9.
constexpr int kMarkTop[7] = {5, 6, 7, 6, 5, 4, 3};

// The circle: outer ring 'o', inner ring 'i', field 'w'. The upper-left half of each ring (x + y
// below 11) is in the shadow colours, the lower-right half in the light ones.
constexpr const char* kCircle[12] = {
    "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwwwwwwio", "oiwwwwwwwwio",
    "oiwwwwwwwwio", "oiwwwwwwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
};
constexpr const char* kDot[4] = {".xx.", "xxxx", "xxxx", ".xx."};

}  // namespace

void DrawCheckBox(TCanvas& canvas, TPoint at, TCheckMark mark, bool enabled, bool pressed) {
  TRect r{at.X, at.Y, at.X + 13, at.Y + 13};
  Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
  Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
  const bool faceField = pressed || !enabled || mark == TCheckMark::Grayed;
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(faceField ? clBtnFace : clWindow);
  canvas.FillRect(r);
  if (mark == TCheckMark::None) return;
  const bool gray = !enabled || mark == TCheckMark::Grayed;
  canvas.Brush().SetColor(gray ? clBtnShadow : clWindowText);
  for (int i = 0; i < 7; ++i) {
    const int x = at.X + 3 + i;
    const int y = at.Y + kMarkTop[i];
    canvas.FillRect({x, y, x + 1, y + 3});
  }
}

void DrawRadioCircle(TCanvas& canvas, TPoint at, bool checked, bool enabled, bool pressed) {
  const TColor field = ColorToRGB(pressed || !enabled ? clBtnFace : clWindow);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool upper = x + y < 11;
      TColor c;
      switch (kCircle[y][x]) {
        case 'o':
          c = upper ? clBtnShadow : clBtnHighlight;
          break;
        case 'i':
          c = upper ? cl3DDkShadow : cl3DLight;
          break;
        case 'w':
          c = field;
          break;
        default:
          continue;
      }
      canvas.SetPixel(at.X + x, at.Y + y, ColorToRGB(c));
    }
  }
  if (!checked) return;
  const TColor dot = ColorToRGB(enabled ? clWindowText : clBtnShadow);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (kDot[y][x] == 'x') canvas.SetPixel(at.X + 4 + x, at.Y + 4 + y, dot);
}

}  // namespace tk

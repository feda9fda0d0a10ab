/*
 * Implements a button without its own window that can latch down inside a group of siblings
 * sharing a nonzero GroupIndex. It draws a raised, sunken or flat face with an optional glyph
 * strip and caption. A button behaviour follows the messages for the pressed and hot look and asks
 * for repaints, while Click toggles the latch. Without a caption, the painted face is kept in a
 * bitmap keyed on every input it depends on, and it is redrawn only when that key changes.
 */
#include "tk/controls/SpeedButton.h"

#include <algorithm>

#include "CachedFace.h"
#include "Frame3D.h"
#include "GlyphPainter.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/WinControl.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

// Between the glyph and the caption when both are shown.
constexpr int kSpacing = 4;

}  // namespace

// Registers the class once, with its published properties and their defaults.
const TClassInfo& TSpeedButton::StaticClass() {
  static const TClassInfo info(
      "TSpeedButton", &TGraphicControl::StaticClass(),
      [](TComponent* owner) { return new TSpeedButton(owner); },
      TPropertyList<TSpeedButton>()
          .Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false)
          .Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0)
          .Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false)
          .String("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption)
          .Boolean("Enabled", &TSpeedButton::Enabled, &TSpeedButton::SetEnabled, true)
          .Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false)
          .Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1)
          .Boolean("Visible", &TSpeedButton::Visible, &TSpeedButton::SetVisible, true)
          .Event("OnClick")
          .Event("OnDblClick")
          .Event("OnMouseDown")
          .Event("OnMouseMove")
          .Event("OnMouseUp")
          .Take());
  return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetBounds(Left(), Top(), 23, 22);
  SetColor(clBtnFace);
  FBehavior.OnChange = [this] { Invalidate(); };
}

void TSpeedButton::SetGlyph(TBitmap glyph) {
  FGlyph = std::move(glyph);
  // Bumping the version changes the face key even when the new glyph has the same size, so the
  // cached face is redrawn.
  ++FGlyphVersion;
  Invalidate();
}

void TSpeedButton::SetGlyph(HBITMAP handle) {
  SetGlyph(TakeBitmapHandle(handle));
}

void TSpeedButton::SetNumGlyphs(int value) {
  // The strip holds at most up, disabled, pressed and down images, so values are clamped to 1..4;
  // e.g. 0 becomes 1 and 7 becomes 4.
  value = std::clamp(value, 1, 4);
  if (value == FNumGlyphs) return;
  FNumGlyphs = value;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(std::int32_t value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  // Index 0 means no group, so the latch is cleared; a latched button moved into a group releases
  // the others there.
  if (FGroupIndex == 0) {
    SetDown(false);
  } else if (FDown) {
    ReleaseGroup();
  }
}

void TSpeedButton::SetDown(bool value) {
  // An ungrouped button can never be down.
  if (FGroupIndex == 0) value = false;
  if (value == FDown) return;
  FDown = value;
  Invalidate();
  // Releasing only happens on the way down, and the siblings are set up, so they do not release in
  // turn.
  if (FDown) ReleaseGroup();
}

void TSpeedButton::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  Invalidate();
}

void TSpeedButton::ReleaseGroup() {
  TWinControl* parent = Parent();
  if (!parent) return;
  // Only TSpeedButton children of the same parent with the same index are released.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
    if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetDown(false);
  }
}

void TSpeedButton::Dispatch(TMessage& message) {
  // The behaviour only tracks the pressed look; capture, clicks and the mouse events come from
  // the control's own handling.
  FBehavior.Handle(message, *this);
  TGraphicControl::Dispatch(message);
}

void TSpeedButton::Click() {
  // A grouped button that is up latches down; one already down comes up only with AllowAllUp.
  // OnClick runs either way.
  if (FGroupIndex != 0) {
    if (!FDown) {
      SetDown(true);
    } else if (FAllowAllUp) {
      SetDown(false);
    }
  }
  TGraphicControl::Click();
}

void TSpeedButton::EnabledChanged() {
  // Disabling drops any pressed look in progress.
  if (!Enabled()) FBehavior.Cancel();
  TGraphicControl::EnabledChanged();
}

int TSpeedButton::ImageWidth() const {
  // Width of one image in the strip; e.g. a glyph 64 wide with 4 images gives 16.
  return FGlyph.Width() / FNumGlyphs;
}

int TSpeedButton::ImageIndex() const {
  // Disabled wins over pressed, which wins over down; a strip without the wanted image falls back
  // to image 0, e.g. pressed with 2 images.
  if (!Enabled()) return FNumGlyphs >= 2 ? 1 : 0;
  if (Pressed()) return FNumGlyphs >= 3 ? 2 : 0;
  if (FDown) return FNumGlyphs >= 4 ? 3 : 0;
  return 0;
}

void TSpeedButton::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  if (!Caption().empty()) {
    // A caption's look follows the font, which the face's inputs leave out: drawn every time.
    TCanvasStateSaver saver(canvas);
    DrawFace(canvas, client);
    DrawContents(canvas, client);
    return;
  }
  // An empty client area draws nothing and builds no cache.
  if (client.IsEmpty()) return;
  // Hot counts only when flat, since only the flat face shows it.
  const TFaceKey key{
      client.Width(), client.Height(),          Enabled(), Pressed(),     FDown,
      FFlat,          FFlat && FBehavior.Hot(), Color(),   FGlyphVersion, FNumGlyphs};
  if (!(key == FFaceKey)) {
    TCanvas& face = BeginFace(FFace, key.Width, key.Height);
    DrawFace(face, client);
    DrawContents(face, client);
    FFaceKey = key;
  }
  tk::DrawFace(canvas, 0, 0, FFace);
}

void TSpeedButton::DrawFace(TCanvas& canvas, const TRect& client) {
  // The face is sunken while pressed or latched; a flat face is framed only when sunken, or when
  // hot and enabled.
  const bool sunken = Pressed() || FDown;
  TRect r = client;
  if (FFlat) {
    if (sunken) {
      Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    } else if (FBehavior.Hot() && Enabled()) {
      Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
    }
  } else if (sunken) {
    Frame3D(canvas, r, cl3DDkShadow, clBtnHighlight, 1);
    Frame3D(canvas, r, clBtnShadow, cl3DLight, 1);
  } else {
    Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
  }
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  // A latched button that is also pressed shows the plain face; the dither sets pixels where x + y
  // is even.
  if (FDown && !Pressed()) {
    // A latched button shows a face dithered with the highlight colour.
    const TColor light = ColorToRGB(clBtnHighlight);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left + ((r.Left + y) & 1); x < r.Right; x += 2) canvas.SetPixel(x, y, light);
  }
}

void TSpeedButton::DrawContents(TCanvas& canvas, const TRect& client) {
  // Contents move 1 pixel right and down on a sunken face.
  const int shift = (Pressed() || FDown) ? 1 : 0;
  const int gw = FGlyph.Width() > 0 ? ImageWidth() : 0;
  const int gh = gw > 0 ? FGlyph.Height() : 0;
  const std::string& caption = Caption();
  canvas.Font().Assign(Font());
  const TSize text = caption.empty() ? TSize{0, 0} : canvas.TextExtent(caption);
  // Glyph and caption are centred together, with kSpacing only when both are present; e.g. width
  // 80, glyph 16 and text 40 give 60, so x starts at Left + 10.
  const int total = gw + text.cx + (gw > 0 && text.cx > 0 ? kSpacing : 0);
  int x = client.Left + (client.Width() - total) / 2 + shift;
  if (gw > 0) {
    const int y = client.Top + (client.Height() - gh) / 2 + shift;
    const int index = ImageIndex();
    // Picks the image in the strip; e.g. index 2 with 16-pixel images takes 32..48.
    const TRect source{index * gw, 0, index * gw + gw, gh};
    const TColor transparent = FGlyph.TransparentColor();
    // Disabled with no disabled image, the up image is drawn embossed instead.
    if (!Enabled() && FNumGlyphs < 2) {
      DrawGlyphEmbossed(canvas, x, y, FGlyph, source, transparent);
    } else {
      DrawGlyph(canvas, x, y, FGlyph, source, transparent);
    }
    x += gw + kSpacing;
  }
  if (text.cx > 0) {
    const int y = client.Top + (client.Height() - text.cy) / 2 + shift;
    canvas.Brush().SetStyle(bsClear);
    if (Enabled()) {
      canvas.Font().SetColor(clBtnText);
      canvas.TextOut(x, y, caption);
    } else {
      // Disabled text is drawn in highlight 1 pixel down-right, then in shadow on top.
      canvas.Font().SetColor(clBtnHighlight);
      canvas.TextOut(x + 1, y + 1, caption);
      canvas.Font().SetColor(clBtnShadow);
      canvas.TextOut(x, y, caption);
    }
  }
}

TAccessibleRole TSpeedButton::AccessibleRole() const {
  // A grouped button can latch, so it is reported as a toggle button.
  return FGroupIndex != 0 ? TAccessibleRole::ToggleButton : TAccessibleRole::PushButton;
}

void TSpeedButton::AccessibleStates(TAccessibleStates& states) const {
  TGraphicControl::AccessibleStates(states);
  states.Pressed = Pressed();
  states.Checked = FDown;
}

std::string TSpeedButton::AccessibleActionName(int index) const {
  return index == 0 ? "click" : "";
}

bool TSpeedButton::DoAccessibleAction(int index) {
  if (index != 0 || !Enabled()) return false;
  // Runs Click, so a grouped button toggles just as it does with the mouse.
  Click();
  return true;
}

std::string TSpeedButton::AccessibleDefaultName() const {
  return Caption().empty() ? TGraphicControl::AccessibleDefaultName() : Caption();
}

}  // namespace tk

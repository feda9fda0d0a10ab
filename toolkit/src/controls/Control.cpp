/*
 * Implements the base visual control: geometry and visibility, colour and font taken from the
 * parent, invalidation through the window system, and translation of raw mouse messages into
 * click, double-click and button events. Positions are relative to the parent's client area;
 * ClientOrigin and WindowOrigin add up the parent chain, the latter also counting non-client
 * insets. Steps that may run user handlers (losing focus, OnClick, OnDblClick) take an AliveToken
 * first and stop if the control was freed meanwhile. StaticClass and FontProperties describe the
 * published properties.
 */
#include "tk/Control.h"

#include "tk/ClassInfo.h"
#include "tk/FontProperties.h"
#include "tk/IdentMaps.h"
#include "tk/WinControl.h"
#include "window/WindowSystem.h"

namespace tk {

void FontProperties(TPropertyList<TFont>& list) {
  // Style is streamed as a bit mask of the four listed styles.
  list.Integer("Charset", &TFont::Charset, &TFont::SetCharset)
      .Idents(CharsetToIdent, IdentToCharset)
      .Color("Color", &TFont::Color, &TFont::SetColor)
      .Integer("Height", &TFont::Height, &TFont::SetHeight)
      .String("Name", &TFont::Name, &TFont::SetName)
      .Set<TFontStyles>(
          "Style", &TFont::Style, &TFont::SetStyle,
          {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, std::nullopt,
          [](TFontStyles s) { return std::int64_t{s.Bits()}; },
          [](std::int64_t mask) {
            // Rebuilds the set from the low four bits only: mask 5 sets bits 0 and 2, giving style
            // values 0 and 2.
            TFontStyles s;
            for (int bit = 0; bit < 4; ++bit)
              if (mask & (1 << bit)) s.Include(static_cast<TFontStyle>(bit));
            return s;
          });
}

const TClassInfo& TControl::StaticClass() {
  // StoredIf returning true makes Left, Top, Width and Height always written, whatever their
  // value.
  static const TClassInfo info(
      "TControl", &TComponent::StaticClass(), {},
      TPropertyList<TControl>()
          .Integer("Left", &TControl::Left, &TControl::SetLeft)
          .StoredIf([](const TObject&) { return true; })
          .Integer("Top", &TControl::Top, &TControl::SetTop)
          .StoredIf([](const TObject&) { return true; })
          .Integer("Width", &TControl::Width, &TControl::SetWidth)
          .StoredIf([](const TObject&) { return true; })
          .Integer("Height", &TControl::Height, &TControl::SetHeight)
          .StoredIf([](const TObject&) { return true; })
          .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
          .Idents(CursorToIdent, IdentToCursor)
          .String("Hint", &TControl::Hint, &TControl::SetHint)
          .Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
          .Take());
  return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Any change the font reports clears ParentFont, so a font set by hand is not overwritten by the
  // parent's later.
  FFont.SetOnChange([this] {
    FParentFont = false;
    FontChanged();
  });
}

TControl::~TControl() {
  // Current may be null when no window system exists; the notification is skipped then.
  if (TWindowSystem* ws = TWindowSystem::Current()) ws->ControlGone(this);
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw EComponentError("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (parent) {
    parent->InsertControl(this);
    if (FParentFont) {
      FFont.Assign(parent->Font());
      // Restored because the constructor's change handler clears FParentFont whenever the font
      // reports a change.
      FParentFont = true;
    }
    // The colour is copied without ColorChanged, so no repaint is requested here.
    if (FParentColor) FColor = parent->Color();
  }
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* parent) {
  if (parent == nullptr) return SetParent(nullptr);
  auto* windowed = dynamic_cast<TWinControl*>(parent);
  if (!windowed) throw EComponentError(parent->ClassName() + " cannot hold controls");
  SetParent(windowed);
}

// Negative sizes clamp to zero, so SetBounds(0,0,-3,10) stores width 0. The old area is
// invalidated in the parent before the move and the new one after it, so both get repainted.
void TControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const TRect old = BoundsRect();
  InvalidateInParent(old);
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  BoundsChanged(old);
  Invalidate();
}

void TControl::BoundsChanged(const TRect& oldBounds) {
  (void)oldBounds;
  // Only aligned controls make the parent lay out its children again.
  if (FParent && FAlign != alNone) FParent->Realign();
}

TRect TControl::ClientRect() const {
  return {0, 0, FWidth, FHeight};
}

void TControl::SetClientSize(int width, int height) {
  const TRect c = ClientRect();
  // Keeps the gap between bounds and client area: if a subclass's ClientRect is 4 narrower than
  // Width, asking for 100 sets Width 104.
  SetBounds(FLeft, FTop, FWidth + width - c.Width(), FHeight + height - c.Height());
}

TPoint TControl::ClientOrigin() const {
  // A control without a parent uses its own position as its origin.
  if (!FParent) return {FLeft, FTop};
  const TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

TPoint TControl::WindowOrigin() const {
  if (!FParent) {
    // Traced with top-level insets Left 4, Top 20: the top-level gets (-4,-20) and a child at
    // (10,10) gets -4+4+10, -20+20+10 = (10,10), since each level adds its parent's insets back.
    if (auto* self = dynamic_cast<const TWinControl*>(this)) {
      const TRect insets = self->NonClientInsets();
      return {-insets.Left, -insets.Top};
    }
    return {0, 0};
  }
  const TPoint p = FParent->WindowOrigin();
  const TRect insets = FParent->NonClientInsets();
  return {p.X + insets.Left + FLeft, p.Y + insets.Top + FTop};
}

TWinControl* TControl::TopLevelParent() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  // Null when the root of the chain is not a windowed control.
  return dynamic_cast<TWinControl*>(const_cast<TControl*>(c));
}

bool TControl::Showing() const {
  // Showing only when this control and every ancestor are visible.
  for (const TControl* c = this; c != nullptr; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  // Invalidated before the flag drops, while the control still counts as visible.
  if (!visible) Invalidate();
  FVisible = visible;
  // Losing the focus runs exit handlers, which may free this control.
  const std::weak_ptr<const void> alive = AliveToken();
  if (!visible)
    if (TWindowSystem* ws = TWindowSystem::Current()) ws->ControlHiddenOrDisabled(this);
  if (alive.expired()) return;
  VisibleChanged();
  if (visible) Invalidate();
  // Aligned controls take or give back space in the parent's layout.
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::VisibleChanged() {
  InvalidateInParent(BoundsRect());
}

void TControl::InvalidateInParent(const TRect& bounds) {
  // The area is shifted by the parent's insets: bounds (10,10,50,30) with insets Left 2, Top 18
  // become (12,28,52,48).
  TWindowSystem* ws = TWindowSystem::Current();
  if (!FParent || !ws) return;
  const TRect insets = FParent->NonClientInsets();
  ws->Invalidate(*FParent, bounds.Offset(insets.Left, insets.Top));
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  const std::weak_ptr<const void> alive = AliveToken();
  if (!enabled)
    if (TWindowSystem* ws = TWindowSystem::Current()) ws->ControlHiddenOrDisabled(this);
  if (alive.expired()) return;
  EnabledChanged();
}

void TControl::EnabledChanged() {
  Invalidate();
}

void TControl::SetColor(TColor color) {
  // Any explicit colour, even an unchanged one, stops following the parent.
  FParentColor = false;
  if (color == FColor) return;
  FColor = color;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  FParentColor = value;
  if (value && FParent && FColor != FParent->Color()) {
    FColor = FParent->Color();
    ColorChanged();
  }
}

void TControl::SetParentFont(bool value) {
  // FParentFont is restored after Assign for the same reason as in SetParent.
  FParentFont = value;
  if (value && FParent) {
    FFont.Assign(FParent->Font());
    FParentFont = true;
  }
}

void TControl::ColorChanged() {
  Invalidate();
}

void TControl::FontChanged() {
  Invalidate();
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign) return;
  FAlign = align;
  if (FParent) FParent->Realign();
}

void TControl::SetText(const std::string& text) {
  if (text == FText) return;
  FText = text;
  TextChanged();
}

void TControl::TextChanged() {
  Invalidate();
}

bool TControl::MouseCapture() const {
  return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool capture) {
  TWindowSystem& ws = TWindowSystem::Get();
  // Releasing clears capture only when this control holds it, so it never takes capture from
  // another control.
  if (capture)
    ws.SetCapture(this);
  else if (ws.Capture() == this)
    ws.SetCapture(nullptr);
}

void TControl::Invalidate() {
  // The whole control, in its own coordinates.
  if (TWindowSystem* ws = TWindowSystem::Current()) ws->Invalidate(*this, {0, 0, FWidth, FHeight});
}

void TControl::Update() {
  TWindowSystem* ws = TWindowSystem::Current();
  // Paints the pending areas of the whole top-level window now.
  if (TWinControl* top = TopLevelParent(); top && ws) ws->UpdateWindow(*top);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// Runs the message through WndProc at once and returns the Result the handlers set, 0 if none did.
LRESULT TControl::Perform(std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& message) {
  // The left-button state is recorded before any handler runs, so that the focus handlers that
  // a press triggers can tell a click from keyboard entry.
  if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) IncludeState(csLButtonDown);
  if (message.Msg == WM_LBUTTONUP) ExcludeState(csLButtonDown);
  Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      return HandleMouseButton(message, mbLeft, true, false);
    case WM_LBUTTONDBLCLK:
      return HandleMouseButton(message, mbLeft, true, true);
    case WM_LBUTTONUP:
      return HandleMouseButton(message, mbLeft, false, false);
    case WM_RBUTTONDOWN:
      return HandleMouseButton(message, mbRight, true, false);
    case WM_RBUTTONDBLCLK:
      return HandleMouseButton(message, mbRight, true, true);
    case WM_RBUTTONUP:
      return HandleMouseButton(message, mbRight, false, false);
    case WM_MBUTTONDOWN:
      return HandleMouseButton(message, mbMiddle, true, false);
    case WM_MBUTTONDBLCLK:
      return HandleMouseButton(message, mbMiddle, true, true);
    case WM_MBUTTONUP:
      return HandleMouseButton(message, mbMiddle, false, false);
    case WM_MOUSEMOVE: {
      // Default handling runs before the MouseMove hook.
      DefaultHandler(message);
      const TWMMouse mouse = CrackMouse(message);
      MouseMove(mouse.Keys, mouse.Pos.X, mouse.Pos.Y);
      return;
    }
    case WM_CAPTURECHANGED:
      // Losing capture cancels a pending click, so a later left-button release does not fire
      // Click.
      ExcludeState(csClicked);
      DefaultHandler(message);
      return;
    default:
      TComponent::Dispatch(message);
  }
}

void TControl::HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool dbl) {
  DefaultHandler(message);
  const TWMMouse mouse = CrackMouse(message);
  const int x = mouse.Pos.X;
  const int y = mouse.Pos.Y;
  // Button handlers see the keyboard modifiers and the double-click flag.
  const TShiftState shift(
      static_cast<std::uint8_t>((mouse.Keys.Bits() & (ssShift | ssCtrl)) | (dbl ? ssDouble : 0)));
  if (down) {
    if (button == mbLeft) {
      // Capture keeps the release coming to this control even if the pointer leaves it.
      if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
      if (FControlStyle & csClickEvents) IncludeState(csClicked);
      // On a double-click, DblClick runs before MouseDown.
      if (dbl && (FControlStyle & csClickEvents)) {
        const std::weak_ptr<const void> alive = AliveToken();
        DblClick();
        if (alive.expired()) return;
      }
    }
    MouseDown(button, shift, x, y);
  } else {
    bool clicked = false;
    if (button == mbLeft) {
      // A click needs csClicked from a press on this control and a release inside the client rect;
      // a release at (-1,5) gives no click.
      clicked = (FControlState & csClicked) && ClientRect().Contains({x, y});
      ExcludeState(csClicked);
      if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
    }
    const std::weak_ptr<const void> alive = AliveToken();
    // Click runs before MouseUp.
    if (clicked) Click();
    // OnClick may have freed the control.
    if (!alive.expired()) MouseUp(button, shift, x, y);
  }
}

void TControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (FOnMouseDown) FOnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (FOnMouseUp) FOnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (FOnMouseMove) FOnMouseMove(this, shift, x, y);
}

}  // namespace tk

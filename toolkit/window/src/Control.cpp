/*
 * Base behaviour shared by every control: the streamed property lists, the parent link with
 * inherited font, colour and hint, bounds kept within constraints, anchoring to the parent's
 * client area, and mouse message handling. The parent link, SetBounds and SetAnchors snapshot the
 * bounds and the parent's client size, and AnchorToParent later lays the control out from that
 * snapshot. Visibility and enabled changes go to the control's window system before the virtual
 * hooks run, and are checked for the control being freed in between. Messages pass through
 * WndProc, then Dispatch, then HandleMouseButton, which turns presses into capture, Click,
 * DblClick, MouseDown, MouseUp and automatic drags.
 */
#include "tk/window/Control.h"
#include "tk/core/ComponentTracker.h"

#include <algorithm>
#include <cstdlib>

#include "WindowSystem.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/IdentMaps.h"
#include "tk/window/DesignerHook.h"
#include "tk/window/FontProperties.h"
#include "tk/window/WinControl.h"
#include "tk/window/Window.h"

namespace tk {

// Registers the streamed properties of TFont. Style is stored as an integer bit mask and read back
// bit by bit, with bit i standing for TFontStyle i.
void FontProperties(TPropertyList<TFont>& list) {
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
            // Only the low four bits are read, so mask 5 (bits 0 and 2) includes styles 0 and 2,
            // and any higher bits are ignored.
            TFontStyles s;
            for (int bit = 0; bit < 4; ++bit)
              if (mask & (1 << bit)) s.Include(static_cast<TFontStyle>(bit));
            return s;
          });
}

// The list is built once, on the first call, into a function-local static. Left, Top, Width and
// Height are always stored whatever their value. Color is stored only when it is not inherited,
// and ShowHint only when ParentShowHint is off.
const TClassInfo& TControl::StaticClass() {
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
          // Declared here for every control; descendants publish them again where they show
          // them. Anchors travel as their bits (akLeft 1, akTop 2, akRight 4, akBottom 8).
          .Integer("Anchors", &TControl::Anchors, &TControl::SetAnchors, kDefaultAnchors)
          .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
          .StoredIf([](const TObject& o) { return !static_cast<const TControl&>(o).ParentColor(); })
          .Integer("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
          .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode,
                {"dmManual", "dmAutomatic"}, dmManual)
          .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
          .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
          .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
          .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
          .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
          .StoredIf(
              [](const TObject& o) { return !static_cast<const TControl&>(o).ParentShowHint(); })
          .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
          .Event("OnClick")
          .Event("OnDblClick")
          .Event("OnDragDrop")
          .Event("OnDragOver")
          .Event("OnEndDrag")
          .Event("OnMouseDown")
          .Event("OnMouseMove")
          .Event("OnMouseUp")
          .Take());
  return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Any change to the font through its change handler makes it the control's own. Code that copies
  // the parent's font with Assign therefore sets FParentFont back to true afterwards.
  FFont.SetOnChange([this] {
    FParentFont = false;
    FontChanged();
  });
}

TControl::~TControl() {
  // Another control may come to live at this address.
  NoteLayoutChanged(*this);
  if (TWindowSystem* ws = WindowSystemOf(*this)) ws->ControlGone(this);
  if (FParent) FParent->RemoveControl(this);
  // Leaving the parent made it a root of the parent's window system: it must not stay one.
  if (FWindowSystem) FWindowSystem->Release(*this);
}

// Setting the same parent does nothing, and only direct self-parenting is refused. The old and new
// parents both get ChildrenChanged. The anchor snapshot is then taken against the new parent's
// client size.
void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw EComponentError("A control cannot have itself as its parent");
  if (TWinControl* old = FParent) {
    old->RemoveControl(this);
    NotifyAccessible(*old, TAccessibleEvent::ChildrenChanged);
  }
  if (parent) {
    parent->InsertControl(this);
    NotifyAccessible(*parent, TAccessibleEvent::ChildrenChanged);
    // Assign fires the font's change handler, which clears FParentFont. It is restored right
    // after.
    if (FParentFont) {
      FFont.Assign(parent->Font());
      FParentFont = true;
    }
    // The inherited colour is copied without ColorChanged, so no repaint is asked for here.
    if (FParentColor) FColor = parent->Color();
    if (auto* win = AsWinControl(); win && win->FParentCtl3D) win->SetParentCtl3D(true);
  }
  RecordAnchorBounds();
}

// Without a parent only the bounds are recorded, and FAnchorParentSize keeps whatever it last
// held.
void TControl::RecordAnchorBounds() {
  FAnchorBounds = BoundsRect();
  if (FParent) {
    const TRect c = FParent->ClientRect();
    FAnchorParentSize = {c.Width(), c.Height()};
  }
}

bool TControl::ShowHint() const {
  // While ParentShowHint is set, the answer comes from the nearest ancestor that has its own
  // setting.
  if (FParentShowHint && FParent) return FParent->ShowHint();
  return FShowHint;
}

void TControl::SetShowHint(bool value) {
  FShowHint = value;
  // An explicit value detaches the control from its parent's setting.
  FParentShowHint = false;
}

void TControl::SetAnchors(TAnchors anchors) {
  FAnchors = anchors;
  RecordAnchorBounds();
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
  FConstraints = constraints;
  // Re-applies the current bounds, so new constraints take effect at once.
  SetBounds(FLeft, FTop, FWidth, FHeight);
}

// Does nothing for aligned controls and for default anchors. Each axis is computed from the
// snapshot plus how much the parent's client area grew since then, not from the current bounds.
void TControl::AnchorToParent() {
  if (!FParent || FAlign != alNone || FAnchors == kDefaultAnchors) return;
  const TRect c = FParent->ClientRect();
  // One axis: the start and size from the recorded ones and the parent's growth.
  auto follow = [](bool near, bool far, int start, int size, int growth, int& outStart,
                   int& outSize) {
    outStart = start;
    outSize = size;
    // Example: a recorded width of 100 with the parent grown from 300 to 350 gives 150 when both
    // sides are anchored. Anchored on the far side only, a left of 20 becomes 70. With neither
    // side anchored it shifts by 25.
    if (near && far)
      outSize = size + growth;
    else if (far)
      outStart = start + growth;
    else if (!near)
      outStart = start + growth / 2;  // neither: stays centred
  };
  int left = 0, width = 0, top = 0, height = 0;
  follow(FAnchors & akLeft, FAnchors & akRight, FAnchorBounds.Left, FAnchorBounds.Width(),
         c.Width() - FAnchorParentSize.cx, left, width);
  follow(FAnchors & akTop, FAnchors & akBottom, FAnchorBounds.Top, FAnchorBounds.Height(),
         c.Height() - FAnchorParentSize.cy, top, height);
  // While FAnchoring is set, SetBounds leaves the snapshot alone. Every parent resize is then
  // measured from the same baseline, so rounding such as growth / 2 does not build up.
  FAnchoring = true;
  try {
    SetBounds(left, top, width, height);
  } catch (...) {
    // Cleared on failure too, or later SetBounds calls would stop recording anchor bounds.
    FAnchoring = false;
    throw;
  }
  FAnchoring = false;
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Drops both popup menu references when that component is removed, so neither points at a freed
  // object.
  if (operation == TOperation::opRemove && component == FPopupMenuComponent) {
    FPopupMenu = nullptr;
    FPopupMenuComponent = nullptr;
  }
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

// A null parent detaches the control. Any other parent must be a windowed control.
void TControl::SetParentComponent(TComponent* parent) {
  if (parent == nullptr) return SetParent(nullptr);
  auto* windowed = dynamic_cast<TWinControl*>(parent);
  if (!windowed) throw EComponentError(parent->ClassName() + " cannot hold controls");
  SetParent(windowed);
}

// The maximums apply only when positive. The minimums come next, then a clamp to [0,
// kMaxControlSize]. With MinWidth 50 and MaxWidth 40, a width of 30 becomes 40 and then 50, so the
// minimum wins.
void TControl::SetBounds(int left, int top, int width, int height) {
  if (FConstraints.MaxWidth > 0) width = std::min(width, FConstraints.MaxWidth);
  if (FConstraints.MaxHeight > 0) height = std::min(height, FConstraints.MaxHeight);
  width = std::clamp(std::max(width, FConstraints.MinWidth), 0, kMaxControlSize);
  height = std::clamp(std::max(height, FConstraints.MinHeight), 0, kMaxControlSize);
  // Unchanged bounds still refresh the anchor snapshot, so calling it with the current bounds
  // re-bases anchoring on the parent's present size.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) {
    if (!FAnchoring) RecordAnchorBounds();
    return;
  }
  const TRect old = BoundsRect();
  // The old area is invalidated in the parent before the fields change, and the new area after, so
  // both the uncovered and the covered pixels repaint.
  InvalidateInParent(old);
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  NoteLayoutChanged(*this);
  if (!FAnchoring) RecordAnchorBounds();
  BoundsChanged(old);
  Invalidate();
}

void TControl::BoundsChanged(const TRect& oldBounds) {
  (void)oldBounds;
  // An aligned control's move or resize makes its parent realign its children.
  if (FParent && FAlign != alNone) FParent->Realign();
}

TRect TControl::ClientRect() const {
  return {0, 0, FWidth, FHeight};
}

// Keeps the difference between the bounds and the client rect. A width of 120 with a client width
// of 100, asked for 200, becomes 220. Here ClientRect equals the bounds size, so the requested
// size is used directly.
void TControl::SetClientSize(int width, int height) {
  const TRect c = ClientRect();
  SetBounds(FLeft, FTop, FWidth + width - c.Width(), FHeight + height - c.Height());
}

TPoint TControl::ClientOrigin() const {
  // A parentless control's client origin is its own Left/Top. Otherwise it is the parent's client
  // origin plus this control's position.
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

// Gives coordinates in the top-level window's space, where its client area starts at (0,0) and its
// frame at minus its insets. With a root inset of 4, a child at Left 10 gets 10. A grandchild at
// Left 5 inside that child, whose inset is 2, gets 17.
TPoint TControl::WindowOrigin() const {
  if (!FParent) {
    if (const TWinControl* self = AsWinControl()) {
      const TRect insets = self->NonClientInsets();
      return {-insets.Left, -insets.Top};
    }
    return {0, 0};
  }
  const TPoint p = FParent->WindowOrigin();
  const TRect insets = FParent->NonClientInsets();
  return {p.X + insets.Left + FLeft, p.Y + insets.Top + FTop};
}

// Walks up from this control itself. The result is nullptr when the root is not a windowed
// control.
TWinControl* TControl::TopLevelParent() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return c->AsWinControl();
}

// True only when this control and every ancestor are visible.
bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  // Invalidated while FVisible is still true, so the area it covered is marked before it hides.
  if (!visible) Invalidate();
  FVisible = visible;
  NoteLayoutChanged(*this);
  // Losing the focus runs exit handlers, which may free this control.
  TComponentTracker alive(this);
  if (!visible)
    if (TWindowSystem* ws = WindowSystemOf(*this)) ws->ControlHiddenOrDisabled(this);
  if (alive.Deleted()) return;
  VisibleChanged();
  if (visible) Invalidate();
  // Aligned siblings take up or give back the space.
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::VisibleChanged() {
  InvalidateInParent(BoundsRect());
  NotifyAccessible(*this, TAccessibleEvent::StateChanged);
}

void TControl::InvalidateInParent(const TRect& bounds) {
  TWindowSystem* ws = WindowSystemOf(*this);
  // Bounds are in the parent's client coordinates. They are shifted by the parent's non-client
  // insets into its window coordinates. Without a parent or a window system nothing is marked.
  if (!FParent || !ws) return;
  const TRect insets = FParent->NonClientInsets();
  ws->Painter().Invalidate(*FParent, bounds.Offset(insets.Left, insets.Top));
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  TComponentTracker alive(this);
  // Disabling, like hiding, lets the window system move the focus or capture away. The handlers
  // that run may free the control, hence the tracker.
  if (!enabled)
    if (TWindowSystem* ws = WindowSystemOf(*this)) ws->ControlHiddenOrDisabled(this);
  if (alive.Deleted()) return;
  EnabledChanged();
}

void TControl::EnabledChanged() {
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::StateChanged);
}

void TControl::SetColor(TColor color) {
  // Any explicit colour, even an unchanged one, stops the control from inheriting its parent's
  // colour.
  FParentColor = false;
  if (color == FColor) return;
  FColor = color;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  FParentColor = value;
  // Turning it on copies the parent's colour at once. Turning it off keeps the current colour.
  if (value && FParent && FColor != FParent->Color()) {
    FColor = FParent->Color();
    ColorChanged();
  }
}

void TControl::SetParentFont(bool value) {
  FParentFont = value;
  // Assign clears FParentFont through the font's change handler, so it is set again.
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
  // A caption is the default name of buttons and forms.
  NotifyAccessible(*this, TAccessibleEvent::NameChanged);
}

bool TControl::MouseCapture() const {
  return GetCaptureControl() == this;
}

// Releasing only clears a capture this control holds, so another control's capture is never taken
// away.
void TControl::SetMouseCapture(bool capture) {
  TInputRouter& input = RequireWindowSystem(WindowSystemOf(*this)).Input();
  if (capture)
    input.SetCapture(this);
  else if (input.Capture() == this)
    input.SetCapture(nullptr);
}

void TControl::Invalidate() {
  if (TWindowSystem* ws = WindowSystemOf(*this)) ws->Painter().InvalidateOwn(*this);
}

void TControl::Update() {
  if (TWindowSystem* ws = WindowSystemOf(*this)) ws->Painter().UpdateControl(*this);
}

void TControl::Repaint() {
  // Marks the whole control and then paints it immediately, instead of waiting for the message
  // loop.
  Invalidate();
  Update();
}

LRESULT TControl::Perform(std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
  // Runs the message synchronously through WndProc, with no handle or queue involved. Result
  // starts at 0 for messages nobody answers.
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

bool IsDesignInputMessage(std::uint32_t msg) {
  // These are the key and mouse input messages taken from a designing control. The ranges rely on
  // those message numbers being consecutive.
  return (msg >= WM_KEYDOWN && msg <= WM_CHAR) || (msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL) ||
         msg == WM_MOUSEHWHEEL || msg == CM_MOUSEENTER || msg == CM_MOUSELEAVE;
}

void TControl::WndProc(TMessage& message) {
  // A designing control's input belongs to its form's designer; the control never sees it, so
  // that no handler, timer or value change of its own runs at design time.
  if (HasState(csDesigning) && IsDesignInputMessage(message.Msg)) {
    const TWinControl* top = TopLevelParent();
    if (IDesignerHook* hook = top ? top->DesignerHook() : nullptr) hook->IsDesignMsg(this, message);
    return;
  }
  // The left-button state is recorded before any handler runs, so that the focus handlers that
  // a press triggers can tell a click from keyboard entry.
  if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) IncludeState(csLButtonDown);
  if (message.Msg == WM_LBUTTONUP) ExcludeState(csLButtonDown);
  Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    // Each button message maps to its button, its press or release, and its double-click flag.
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
      DefaultHandler(message);
      const TWMMouse mouse = CrackMouse(message);
      MouseMove(mouse.Keys, mouse.Pos.X, mouse.Pos.Y);
      return;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture clears csClicked, so a later release is not taken for a click.
      ExcludeState(csClicked);
      DefaultHandler(message);
      CaptureLost();
      return;
    case CM_MOUSEENTER:
      DefaultHandler(message);
      MouseEnter();
      return;
    case CM_MOUSELEAVE:
      DefaultHandler(message);
      MouseLeave();
      return;
    default:
      TComponent::Dispatch(message);
  }
}

void TControl::HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool dbl) {
  // Builds the shift state from only the Shift and Ctrl bits of the mouse keys plus ssDouble, so
  // button bits are dropped. A left press may take the capture, marks csClicked, and runs DblClick
  // before MouseDown.
  DefaultHandler(message);
  const TWMMouse mouse = CrackMouse(message);
  const int x = mouse.Pos.X;
  const int y = mouse.Pos.Y;
  // Button handlers see the keyboard modifiers and the double-click flag.
  const TShiftState shift(
      static_cast<std::uint8_t>((mouse.Keys.Bits() & (ssShift | ssCtrl)) | (dbl ? ssDouble : 0)));
  if (down) {
    if (button == mbLeft) {
      if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
      if (FControlStyle & csClickEvents) IncludeState(csClicked);
      if (dbl && (FControlStyle & csClickEvents)) {
        TComponentTracker alive(this);
        DblClick();
        if (alive.Deleted()) return;
      }
    }
    TComponentTracker alive(this);
    MouseDown(button, shift, x, y);
    // An automatic drag starts once the pointer has moved a few pixels with the button held;
    // released before that, the press is a click.
    if (!alive.Deleted() && button == mbLeft && FDragMode == dmAutomatic && !Dragging())
      BeginDrag(false);
  } else {
    bool clicked = false;
    if (button == mbLeft) {
      // A click needs csClicked from a press on this control and a release inside the client rect.
      // Pressing at (5,5) and releasing at (-3,5) gives no Click, but MouseUp still runs.
      clicked = (FControlState & csClicked) && ClientRect().Contains({x, y});
      ExcludeState(csClicked);
      if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
    }
    TComponentTracker alive(this);
    if (clicked) Click();
    // OnClick may have freed the control.
    if (!alive.Deleted()) MouseUp(button, shift, x, y);
  }
}

void TControl::BeginDrag(bool immediate, int threshold) {
  RequireWindowSystem(WindowSystemOf(*this)).Drag().BeginDrag(this, immediate, threshold);
}

void TControl::EndDrag(bool drop) {
  TWindowSystem* ws = WindowSystemOf(*this);
  // Only the control that is the current drag source can end the drag.
  if (ws && ws->Drag().Source() == this) ws->Drag().EndDrag(drop);
}

bool TControl::Dragging() const {
  TWindowSystem* ws = WindowSystemOf(*this);
  return ws && ws->Drag().Source() == this;
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  // A control accepts drops only when it has a handler that says so.
  accept = false;
  if (FOnDragOver) {
    // The handler starts from acceptance and may refuse it.
    accept = true;
    FOnDragOver(this, source, x, y, state, accept);
  }
}

void TControl::DragDrop(TObject* source, int x, int y) {
  if (FOnDragDrop) FOnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
  if (FOnEndDrag) FOnEndDrag(this, target, x, y);
}

bool TControl::DialogKey(std::uint16_t, TShiftState) {
  // By default no dialog key is handled here.
  return false;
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

// Empty hooks that descendants override. Dispatch calls them after DefaultHandler.
void TControl::MouseEnter() {}

void TControl::MouseLeave() {}

void TControl::CaptureLost() {}

}  // namespace tk

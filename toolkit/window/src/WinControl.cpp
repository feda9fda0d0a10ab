/*
 * Implements the windowed control: a control with a handle registered in a window system, a list
 * of child controls and a tab list of its windowed children, which routes keys, focus, layout and
 * paint messages. Handles are made on demand, parents first (HandleNeeded), then for the whole
 * subtree (CreateHandleTree), and are destroyed children first; creating or destroying one tells
 * the painter the layout changed. InsertControl and RemoveControl keep FControls, FTabList, the
 * parent link and the window system's root bookkeeping in step. Size changes reach Realign either
 * through WM_SIZE (with a handle) or directly (without one), and AlignControls lays out aligned
 * children. Key messages pass through overridable handlers, guarded against the control being
 * freed, before the default handler.
 */
#include "tk/window/WinControl.h"
#include "tk/core/ComponentTracker.h"

#include <algorithm>

#include "WindowSystem.h"
#include "tk/core/ClassInfo.h"
#include "tk/graphics/Metrics.h"
#include "tk/window/PaintStruct.h"

namespace tk {

namespace {

// The shift state is read when the message is dispatched and passed on to the key handlers.
TShiftState CurrentShift() {
  return GetKeyboardShift();
}

}  // namespace

// Built once on first call. Ctl3D is stored only while ParentCtl3D is off, since otherwise its
// value comes from the parent.
const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo info(
      "TWinControl", &TControl::StaticClass(), {},
      TPropertyList<TWinControl>()
          .Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
          .StoredIf(
              [](const TObject& o) { return !static_cast<const TWinControl&>(o).ParentCtl3D(); })
          .Boolean("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true)
          .Event("OnEnter")
          .Event("OnExit")
          .Event("OnKeyDown")
          .Event("OnKeyPress")
          .Event("OnKeyUp")
          .Take());
  return info;
}

// FWindowed points at this object while its TWinControl part lives. The destructor resets it, so
// TControl's destructor then sees a plain control.
TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  FWindowed = this;
}

TWinControl::~TWinControl() {
  // This is set first so that DestroyHandle, reached below, reports the control as gone rather
  // than moving the focus elsewhere.
  SetComponentStateFlag(csDestroying, true);
  // What this control owns goes first, while the control is still whole; children that belong
  // to someone else are only detached, since a parent draws and routes but does not own.
  DestroyComponents();
  while (!FControls.empty()) RemoveControl(FControls.back());
  // Loses focus, capture and hover silently (its handlers are gone already), then leaves the
  // parent here, while it still counts as windowed: TControl's destructor would find a plain
  // control and leave it in the parent's tab list.
  if (TWindowSystem* ws = WindowSystemOf(*this)) ws->ControlGone(this);
  if (Parent()) Parent()->RemoveControl(this);
  // The handle goes only after the control has left its parent, and then FWindowed is cleared
  // last.
  DestroyHandle();
  FWindowed = nullptr;
}

// The copy guards against `proc` changing the child list. Only children owned by `root` are
// reported.
void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TControl::GetChildren(proc, root);
  for (TControl* c : std::vector<TControl*>(FControls))
    if (c->Owner() == root) proc(c);
}

// Reading the handle creates it, and any missing parent handles, as a side effect.
HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

// FHandle is checked again because creating the parent's handle tree walks its children and may
// already have created this one.
void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (Parent()) Parent()->HandleNeeded();
  if (!FHandle) CreateHandleTree();
}

// csCreating is set only while CreateWnd runs. Children are created in child-list order after this
// window. The WM_SIZE that follows runs Realign through Dispatch, now that the handle exists, and
// the Invalidate queues the first paint.
void TWinControl::CreateHandleTree() {
  if (FHandle) return;
  IncludeState(csCreating);
  CreateWnd();
  ExcludeState(csCreating);
  for (size_t i = 0; i < FControls.size(); ++i)
    if (auto* child = FControls[i]->AsWinControl()) child->CreateHandleTree();
  const TRect c = ClientRect();
  Perform(WM_SIZE, 0, MakeSizeLParam(c.Width(), c.Height()));
  Invalidate();
}

// The base styles carry no frame, so InsetsOf gives zero insets unless a subclass adds frame or
// edge styles.
void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = GetText();
  params.Style = Parent() ? (WS_CHILD | WS_CLIPSIBLINGS) : WS_POPUP;
  if (FTabStop) params.Style |= WS_TABSTOP;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (Visible()) params.Style |= WS_VISIBLE;
  params.ExStyle = 0;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // Reading the creation parameters must not create windows: the parent's handle exists by the
  // time this window is really created (HandleNeeded creates parents first).
  params.WndParent = Parent() ? Parent()->FHandle : 0;
}

// Style and insets are recorded before registration. LayoutChanged runs first because new insets
// and a new window can change any control's own area.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  FStyle = params.Style;
  FExStyle = params.ExStyle;
  FInsets = InsetsOf(FStyle, FExStyle);
  // A top-level window's handle comes from the current application; a child's from the window
  // system its top-level parent belongs to.
  TWindowSystem& ws = RequireWindowSystem(Parent() ? WindowSystemOf(*this) : CurrentWindowSystem());
  ws.Painter().LayoutChanged();
  FHandle = ws.Register(this, params.WndParent, params.Style, params.ExStyle);
}

// Without a window system, the handle number is simply cleared.
void TWinControl::DestroyWnd() {
  if (TWindowSystem* ws = WindowSystemOf(*this)) {
    ws->Painter().LayoutChanged();
    ws->Unregister(FHandle);
  }
  FHandle = 0;
}

// Handles are destroyed depth first, so every child handle is gone before this one.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* c : FControls)
    if (auto* child = c->AsWinControl()) child->DestroyHandle();
  // A control on its way out loses the focus silently: its handlers are gone already.
  if (TWindowSystem* ws = WindowSystemOf(*this)) {
    if (HasState(csDestroying))
      ws->ControlGone(this);
    else if (ws->Input().Focus() == this)
      ws->Input().SetFocus(nullptr);
  }
  DestroyWnd();
}

// With a handle, the window registry decides. Without one, a control counts as top-level only when
// it has no parent.
bool TWinControl::IsTopLevelWindow() const {
  TWindowSystem* ws = WindowSystemOf(*this);
  return (FHandle && ws) ? ws->Windows().IsTopLevel(FHandle) : Parent() == nullptr;
}

// These are the insets the window will get, computed from the same CreateParams that CreateWnd
// uses, so no window is created.
TRect TWinControl::InsetsBeforeCreation() const {
  TCreateParams params;
  const_cast<TWinControl*>(this)->CreateParams(params);
  return InsetsOf(params.Style, params.ExStyle);
}

// The child area reaches above the client origin by the menu band. For example, a band of 20 and a
// client area of 300x200 give {0, -20, 300, 200}.
TRect TWinControl::ChildArea() const {
  const TRect c = ClientRect();
  return {0, -FMenuBand, c.Right, c.Bottom};
}

// Negative heights count as 0. The outer height changes by the same amount, so a band going from 0
// to 20 adds 20 to Height().
void TWinControl::SetMenuBandHeight(int height) {
  height = std::max(0, height);
  if (height == FMenuBand) return;
  const int change = height - FMenuBand;
  FMenuBand = height;
  NoteLayoutChanged(*this);
  SetBounds(Left(), Top(), Width(), Height() + change);
  Invalidate();
}

// Only the first matching frame style counts, and the edge extras add to it. For example,
// WS_CAPTION|WS_THICKFRAME with WS_EX_CLIENTEDGE gives SM_CXFRAME+SM_CXEDGE on every side, plus
// SM_CYCAPTION on top. The result holds left, top, right and bottom.
TRect TWinControl::InsetsOf(std::uint32_t style, std::uint32_t exStyle) {
  int edge = 0;
  int caption = 0;
  // WS_CAPTION is WS_BORDER|WS_DLGFRAME, so both bits must be set.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    edge = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME);
    caption = GetSystemMetrics(SM_CYCAPTION);
  } else if (style & WS_THICKFRAME) {
    edge = GetSystemMetrics(SM_CXFRAME);
  } else if (style & WS_DLGFRAME) {
    edge = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    edge = GetSystemMetrics(SM_CXBORDER);
  }
  if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) edge += 1;
  return {edge, edge + caption, edge, edge};
}

// The result is clamped to zero, so a control smaller than its frame has an empty client area,
// never a negative one.
TRect TWinControl::ClientRect() const {
  const TRect i = NonClientInsets();
  return {0, 0, std::max(0, Width() - i.Left - i.Right), std::max(0, Height() - i.Top - i.Bottom)};
}

// The origin is found by adding each ancestor's client origin to this control's position and
// insets, ending at the top-level window's Left/Top.
TPoint TWinControl::ClientOrigin() const {
  const TRect i = NonClientInsets();
  if (!Parent()) return {Left() + i.Left, Top() + i.Top};
  const TPoint p = Parent()->ClientOrigin();
  return {p.X + Left() + i.Left, p.Y + Top() + i.Top};
}

// Appending makes the new child paint last and be hit-tested first (ControlAtPos walks in
// reverse). Windowed children join the tab order at its end.
void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  control->FParent = this;
  NoteLayoutChanged(*this);
  // No root any more: it reaches a window system through this control's top-level parent.
  if (control->FWindowSystem) control->FWindowSystem->Release(*control);
  if (auto* win = control->AsWinControl()) {
    FTabList.push_back(win);
    if (FHandle) win->CreateHandleTree();
  }
  if (control->Align() != alNone) Realign();
  control->Invalidate();
}

// A control that is not a child is ignored. The rectangle it leaves is shifted by the insets
// because the painter takes outer coordinates.
void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(FControls.begin(), FControls.end(), control);
  if (it == FControls.end()) return;
  if (TWindowSystem* ws = WindowSystemOf(*this)) {
    const TRect insets = NonClientInsets();
    ws->Painter().Invalidate(*this, control->BoundsRect().Offset(insets.Left, insets.Top));
    ws->ControlRemoved(control);
  }
  // The window's focus record must not keep a control that may soon dangle.
  if (TWinControl* top = TopLevelParent()) top->ForgetWindowFocus(control);
  // The child leaves the list only after the window system has been told, while it is still
  // reachable through this parent.
  FControls.erase(it);
  NoteLayoutChanged(*this);
  if (auto* win = control->AsWinControl()) {
    std::erase(FTabList, win);
    win->DestroyHandle();
  }
  // A root of its own now, still known to the window system: it tells it when it goes.
  TWindowSystem* ws = WindowSystemOf(*this);
  // The parent link is cleared before Adopt, so the window system takes the control as a root.
  control->FParent = nullptr;
  if (ws) ws->Adopt(*control);
  if (control->Align() != alNone) Realign();
}

// This is true for direct and indirect children. It is false for this control itself and for
// nullptr.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c != nullptr; c = c->Parent())
    if (c->Parent() == this) return true;
  return false;
}

// `p` is in this control's client coordinates, the space of the children's BoundsRect. Hidden
// children are skipped, and the last child added wins where children overlap.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p)) return c;
  }
  return nullptr;
}

// The frame is left out because its pixels are still right.
void TWinControl::InvalidateClient() {
  if (TWindowSystem* ws = WindowSystemOf(*this)) ws->Painter().InvalidateOwn(*this, true);
}

bool TWinControl::Focused() const {
  TWindowSystem* ws = WindowSystemOf(*this);
  // A control keeps the focus while its window is inactive, but does not show it then.
  return ws && ws->Input().Focus() == this && ws->Input().FocusShown();
}

bool TWinControl::WantsKey(std::uint16_t, TShiftState) const {
  return false;
}

bool TWinControl::IsShortCut(std::uint16_t, TShiftState) {
  return false;
}

// The ContainsControl check skips children that an earlier handler removed from this control.
bool TWinControl::DialogKey(std::uint16_t key, TShiftState shift) {
  // A handler may change the child list: walk a copy, and stop at the first that uses the key.
  const std::vector<TControl*> children = FControls;
  for (TControl* c : children)
    if (ContainsControl(c) && c->Visible() && c->Enabled() && c->DialogKey(key, shift)) return true;
  return false;
}

// Every ancestor up to the root must be visible and enabled.
bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c != nullptr; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EWindowError("Cannot focus a disabled or invisible window");
  RequireWindowSystem(WindowSystemOf(*this)).Input().SetFocus(this);
}

// The result is -1 without a parent, or when the control is not in the parent's tab list.
std::int32_t TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<std::int32_t>(it - list.begin());
}

void TWinControl::SetTabOrder(std::int32_t order) {
  if (Parent()) Parent()->UpdateTabOrder(this, order);
}

// The order is clamped after the erase. With three entries, an order of 10 becomes 2 (the end),
// and a negative order becomes the front.
void TWinControl::UpdateTabOrder(TControl* control, int order) {
  auto* win = control->AsWinControl();
  auto it = std::find(FTabList.begin(), FTabList.end(), win);
  if (it == FTabList.end()) return;
  FTabList.erase(it);
  order = std::clamp(order, 0, static_cast<int>(FTabList.size()));
  FTabList.insert(FTabList.begin() + order, win);
}

// SetCtl3D clears FParentCtl3D, so the flag is set again afterwards.
void TWinControl::SetParentCtl3D(bool value) {
  FParentCtl3D = value;
  if (value && Parent()) {
    SetCtl3D(Parent()->Ctl3D());
    FParentCtl3D = true;
  }
}

// An explicit value stops the control from following its parent. Children that do follow it are
// updated before the window is recreated.
void TWinControl::SetCtl3D(bool value) {
  FParentCtl3D = false;
  if (value == FCtl3D) return;
  FCtl3D = value;
  // Children that follow this control's look follow it now.
  for (TWinControl* c : std::vector<TWinControl*>(FTabList))
    if (c->FParentCtl3D) c->SetParentCtl3D(true);
  if (FHandle) {
    // The edge is a creation style: recreate the window.
    DestroyHandle();
    HandleNeeded();
  }
  Invalidate();
}

// The collection is depth first in tab order. A windowed tab stop comes before its own children,
// and a hidden or disabled control hides its whole subtree. Moving wraps around: with stops [a, b,
// c], forward from c gives a and backward from a gives c. An unknown `current` gives the first
// stop forward and the last backward.
void TWinControl::SelectNext(TWinControl* current, bool forward) {
  std::vector<TWinControl*> stops;
  auto collect = [&stops](auto&& self, const TWinControl* parent) -> void {
    for (TWinControl* c : parent->FTabList) {
      if (!c->Visible() || !c->Enabled()) continue;
      if (c->FTabStop) stops.push_back(c);
      self(self, c);
    }
  };
  collect(collect, this);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), current);
  size_t index;
  if (it == stops.end())
    index = forward ? 0 : stops.size() - 1;
  else if (forward)
    index = (static_cast<size_t>(it - stops.begin()) + 1) % stops.size();
  else
    index = (static_cast<size_t>(it - stops.begin()) + stops.size() - 1) % stops.size();
  stops[index]->SetFocus();
}

// A Realign requested while AlignControls runs on this control is ignored rather than nested.
void TWinControl::Realign() {
  if (FAlignLevel > 0) return;
  ++FAlignLevel;
  TRect r = ClientRect();
  AlignControls(r);
  --FAlignLevel;
}

// Alignments are handled in the order top, bottom, left, right, client, each taking its share of
// `rect`. For example, with a 200x100 client area, an alTop child of height 20, an alLeft child of
// width 50 and an alClient child get (0,0,200,20), (0,20,50,80) and (50,20,150,80).
void TWinControl::AlignControls(TRect& rect) {
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
      if (c->Align() != align || !c->Visible()) continue;
      switch (align) {
        case alTop:
          c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
          rect.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
          rect.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
          rect.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
          rect.Right -= c->Width();
          break;
        // Only alClient reaches this case, given the values the outer loop visits. Several
        // alClient children all get the same remaining rectangle.
        default:
          c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
          break;
      }
    }
  }
}

void TWinControl::FocusedControlChanged(TWinControl* control) {
  (void)control;
}

void TWinControl::ControlRemoved(const TControl* control) {
  (void)control;
}

void TWinControl::ActivationChanged(bool active) {
  (void)active;
}

// The record is cleared when `leaving` is the remembered control or one of its ancestors.
void TWinControl::ForgetWindowFocus(const TControl* leaving) {
  for (const TControl* c = FWindowFocus; c != nullptr; c = c->Parent())
    if (c == leaving) {
      FWindowFocus = nullptr;
      return;
    }
}

// If this window holds the focus now, the focus moves at once, and nullptr means the window
// itself. Otherwise the control is remembered for later.
void TWinControl::SetWindowFocus(TWinControl* control) {
  TWindowSystem* ws = WindowSystemOf(*this);
  if (ws && ws->Input().FocusWindow() == this) {
    ws->Input().SetFocus(control ? control : this);
    return;
  }
  FWindowFocus = control;
}

// With a handle, the WM_SIZE sent here leads to Realign through Dispatch. Without one, Realign is
// called directly, so a resize realigns once either way.
void TWinControl::BoundsChanged(const TRect& oldBounds) {
  TControl::BoundsChanged(oldBounds);
  const bool resized = oldBounds.Width() != Width() || oldBounds.Height() != Height();
  if (resized)
    for (TControl* c : std::vector<TControl*>(FControls)) c->AnchorToParent();
  if (FHandle) {
    if (IsTopLevelWindow()) RequireWindowSystem(WindowSystemOf(*this)).Painter().SyncSurface(*this);
    if (resized) {
      const TRect c = ClientRect();
      Perform(WM_SIZE, 0, MakeSizeLParam(c.Width(), c.Height()));
    }
  } else if (resized) {
    Realign();
  }
}

void TWinControl::VisibleChanged() {
  TControl::VisibleChanged();
  if (FHandle && IsTopLevelWindow())
    RequireWindowSystem(WindowSystemOf(*this)).Painter().SyncSurface(*this);
}

// Children that follow the parent's font take it again. ColorChanged below does the same for
// colours.
void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : FControls)
    if (c->ParentFont()) c->SetParentFont(true);
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : FControls)
    if (c->ParentColor()) c->SetParentColor(true);
}

// A handler may set the key to 0 to consume it. Otherwise the default handler gets the key, which
// the handler may have changed, provided the control still exists.
void TWinControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    // The key handlers run user code that may free this control.
    case WM_KEYDOWN: {
      std::uint16_t key = CrackKey(message).Key;
      TComponentTracker alive(this);
      KeyDown(key, CurrentShift());
      if (key != 0 && !alive.Deleted()) {
        message.WParam = key;
        DefaultHandler(message);
      }
      return;
    }
    case WM_KEYUP: {
      std::uint16_t key = CrackKey(message).Key;
      TComponentTracker alive(this);
      KeyUp(key, CurrentShift());
      if (key != 0 && !alive.Deleted()) {
        message.WParam = key;
        DefaultHandler(message);
      }
      return;
    }
    case WM_CHAR: {
      char32_t ch = CrackChar(message).Char;
      TComponentTracker alive(this);
      KeyPress(ch);
      if (ch != 0 && !alive.Deleted()) {
        message.WParam = ch;
        DefaultHandler(message);
      }
      return;
    }
    // Enter and exit only run the events and never reach the default handler.
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    // The control repaints so that its focus indication follows the change.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      DefaultHandler(message);
      return;
    case WM_SIZE:
      Realign();
      DefaultHandler(message);
      return;
    default:
      TControl::Dispatch(message);
  }
}

// Without a canvas in the message, nothing is drawn, but WM_ERASEBKGND still reports 1 as its
// result.
void TWinControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      if (TCanvas* canvas = PaintCanvasOf(message)) PaintWindow(*canvas);
      return;
    case WM_ERASEBKGND:
      if (TCanvas* canvas = PaintCanvasOf(message)) EraseBackground(*canvas);
      message.Result = 1;
      return;
    case WM_NCPAINT:
      if (TCanvas* canvas = PaintCanvasOf(message)) PaintNonClient(*canvas);
      return;
    default:
      TControl::DefaultHandler(message);
  }
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (FOnKeyDown) FOnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
  if (FOnKeyUp) FOnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (FOnKeyPress) FOnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

// Only visible windowless children are painted here, since windowed children paint themselves. The
// count is reread on each step because a handler may change the list. `clip` and each child's
// outer origin are in buffer coordinates.
void TWinControl::PaintControls(TPixelBuffer buffer, TPoint clientOrigin, const TRegion& clip) {
  // A child's paint handler may free this control.
  TComponentTracker alive(this);
  for (int i = 0; i < ControlCount() && !alive.Deleted(); ++i) {
    TControl* child = Controls(i);
    if (child->AsWinControl() || !child->Visible()) continue;
    const TRect r = child->BoundsRect().Offset(clientOrigin.X, clientOrigin.Y);
    TRegion childClip = clip;
    childClip.IntersectWith(r);
    if (!childClip.IsEmpty()) SendPaint(*child, WM_PAINT, buffer, {r.Left, r.Top}, childClip);
  }
}

void TWinControl::PaintWindow(TCanvas& canvas) {
  (void)canvas;
}

// Only the clip rectangle is filled.
void TWinControl::EraseBackground(TCanvas& canvas) {
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(bsSolid);
  canvas.FillRect(canvas.ClipRect());
}

// A client edge draws two rings. Otherwise a flat border draws one clWindowFrame ring per inset
// pixel, so a one-pixel WS_BORDER draws one ring. The caller's brush is restored afterwards.
void TWinControl::PaintNonClient(TCanvas& canvas) {
  // Drawn from the outer corner: the sunken two-pixel edge of a client edge, or a flat border.
  // Each ring is four one-pixel bands: the top and left in one colour (the top one pixel short of
  // the right edge), the bottom and right in the other.
  const TRect insets = NonClientInsets();
  TRect r{0, 0, Width(), Height()};
  // Each call shrinks `r` by one pixel on every side, so the next call draws the ring just inside.
  auto frame = [&canvas, &r](TColor topLeft, TColor bottomRight) {
    canvas.Brush().SetColor(topLeft);
    canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1});
    canvas.FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    canvas.Brush().SetColor(bottomRight);
    canvas.FillRect({r.Left, r.Bottom - 1, r.Right - 1, r.Bottom});
    canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  };
  const TBrush brush = canvas.Brush();
  canvas.Brush().SetStyle(bsSolid);
  if (FExStyle & WS_EX_CLIENTEDGE) {
    frame(clBtnShadow, clBtnHighlight);
    frame(cl3DDkShadow, cl3DLight);
  } else if (insets.Left > 0) {
    for (int i = 0; i < insets.Left; ++i) frame(clWindowFrame, clWindowFrame);
  }
  canvas.Brush() = brush;
}

}  // namespace tk

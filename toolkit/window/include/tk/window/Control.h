#pragma once
/// \file
/// TControl: a visual element with bounds in its parent's client area, colour, font, visibility,
/// mouse handling and painting requests. Windowed controls derive from TWinControl.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tk/core/Component.h"
#include "tk/core/Messages.h"
#include "tk/core/Types.h"
#include "tk/graphics/Color.h"
#include "tk/graphics/Font.h"
#include "tk/window/Accessible.h"

namespace tk {

class TWinControl;
class TWindowSystem;
class TCanvas;
class TPopupMenu;

/// An event with only its sender: OnClick, OnChange, OnShow, ...
using TNotifyEvent = std::function<void(TObject* Sender)>;
/// A button event: which button, the modifiers and the point in Sender's client coordinates.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// A pointer move: the modifiers and the point in Sender's client coordinates.
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
/// A key down or up as a virtual key code; setting Key to 0 keeps the control from acting on it.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
/// A typed character; setting Key to 0 drops it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

/// The in-application drag: the target under the pointer is asked whether it accepts the source
/// (entering, moving over, leaving it); the release drops on an accepting target.
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
/// Whether a press starts a drag by itself (dmAutomatic) or only through BeginDrag.
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
/// Asks Sender whether it accepts Source at the point; set Accept.
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
/// Source was dropped on Sender at the point.
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
/// Target is nullptr when the drag was cancelled or dropped where nothing accepted it.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

/// What a control is, set by its constructor: it can hold controls, captures the pointer on a
/// press, turns presses into clicks and double clicks, paints all of its area (its window is then
/// not erased before it paints), takes its caption from its name when created in a designer, or
/// has a 3D frame.
enum TControlStyleFlag : std::uint32_t {
  csAcceptsControls = 1u << 0,
  csCaptureMouse = 1u << 1,
  csClickEvents = 1u << 2,
  csDoubleClicks = 1u << 3,
  csOpaque = 1u << 4,
  csSetCaption = 1u << 5,
  csFramed = 1u << 6,
};
/// A set of TControlStyleFlag bits.
using TControlStyle = std::uint32_t;

/// What a control is going through: the left button held after a press on it, a click being
/// delivered, the focus being moved to it, its window being created, a layout waiting.
enum TControlStateFlag : std::uint32_t {
  csLButtonDown = 1u << 0,
  csClicked = 1u << 1,
  csFocusing = 1u << 2,
  csCreating = 1u << 3,
  csAlignmentNeeded = 1u << 4,
};
/// A set of TControlStateFlag bits.
using TControlState = std::uint32_t;

/// Where a control docks in its parent's client area: nowhere, an edge (full width or height), or
/// all that is left.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

/// Which parent edges a control keeps its distance to when the parent resizes: both of a pair
/// stretch it, neither keeps it centred in proportion.
enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
/// A set of TAnchorKind bits.
using TAnchors = std::uint8_t;
/// The anchors of a new control: it keeps its place when the parent grows.
inline constexpr TAnchors kDefaultAnchors = akLeft | akTop;

/// Size limits applied to every bounds change; 0 is no limit.
struct TSizeConstraints {
  int MinWidth = 0;   ///< the least width
  int MinHeight = 0;  ///< the least height
  int MaxWidth = 0;   ///< the greatest width
  int MaxHeight = 0;  ///< the greatest height
  /// Constraints are equal when all four limits are.
  friend bool operator==(const TSizeConstraints&, const TSizeConstraints&) = default;
};

/// A visual component: bounds in its parent, visibility, colour, font, text, input events and
/// painting. Windowless controls (TGraphicControl) are drawn by their parent; TWinControl adds a
/// window, the keyboard and children.
class TControl : public TComponent {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TControl(TComponent* owner);
  ~TControl() override;

  /// The class information of TControl: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// Parent: the windowed control this one is drawn in and routed through.
  TWinControl* Parent() const { return FParent; }
  /// The control as a window of its own, or null for a windowless one. The paint and input paths
  /// ask this of every control they walk, where a dynamic_cast would cost more than the walk.
  TWinControl* AsWinControl() const { return FWindowed; }
  /// Puts the control in `parent` (nullptr: takes it out); a form's parent is the desktop.
  virtual void SetParent(TWinControl* parent);

  /// Form descriptions: a control's parent component is its parent; a parent that cannot hold
  /// controls throws EComponentError.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  ///@{
  /// The bounds in the parent's client coordinates (a form: on the screen), in pixels at 96 dpi;
  /// each setter goes through SetBounds. Stored in form descriptions.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  ///@}
  /// Every writer of the four bounds goes through here. A width or height is kept within
  /// 0..kMaxControlSize, so that whatever a form or program asks for can be shown.
  static constexpr int kMaxControlSize = 32767;  ///< the largest window X11 can make
  /// Sets the four bounds at once, the sizes kept within 0..kMaxControlSize; an override sees
  /// every change of the bounds, from code, a form reader or the parent's layout.
  virtual void SetBounds(int left, int top, int width, int height);
  ///@{
  /// The bounds as one rectangle.
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  ///@}

  /// The client area in the control's own coordinates: (0, 0, ClientWidth, ClientHeight).
  virtual TRect ClientRect() const;
  ///@{
  /// The size of the client area.
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  ///@}
  /// Resizes the control so that its client area has the given size.
  void SetClientSize(int width, int height);
  ///@{
  /// Resizes the control so that its client area has the given width or height.
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  ///@}
  /// Screen position of the client area's (0, 0).
  virtual TPoint ClientOrigin() const;
  ///@{
  /// Converts between the control's client coordinates and the screen's.
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  ///@}

  ///@{
  /// Whether the control is shown when its parent is (default true, stored); Show and Hide set it.
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  ///@}
  /// Visible, and every parent visible too.
  bool Showing() const;
  ///@{
  /// Whether the control takes input (default true, stored); a disabled control draws greyed.
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);
  ///@}

  ///@{
  /// The background colour (stored); setting it clears ParentColor and repaints.
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  ///@}
  ///@{
  /// Whether Color follows the parent's; setting it true takes the parent's colour at once.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  ///@}
  ///@{
  /// The font of the control's text (stored as Font.Name, Font.Height, ...); changing it clears
  /// ParentFont and calls FontChanged.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font) { FFont.Assign(font); }
  ///@}
  ///@{
  /// Whether Font follows the parent's.
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  ///@}
  ///@{
  /// Docks the control to an edge of its parent's client area, or fills it (default alNone, stored
  /// when different); the parent lays its aligned controls out again.
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  ///@}
  ///@{
  /// The pointer's shape over the control (default crDefault, stored when different).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor) { FCursor = cursor; }
  ///@}
  ///@{
  /// A short help text for the control (stored when not empty); also its accessible name when it
  /// has no AccessibleName.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& hint) { FHint = hint; }
  ///@}
  /// Whether the hint shows as a tooltip; with ParentShowHint it follows the parent's.
  bool ShowHint() const;
  /// Sets ShowHint and clears ParentShowHint.
  void SetShowHint(bool value);
  ///@{
  /// Whether ShowHint follows the parent's (default true).
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value) { FParentShowHint = value; }
  ///@}

  ///@{
  /// The parent edges the control keeps its distance to (default akLeft | akTop, stored when
  /// different).
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors anchors);
  ///@}
  ///@{
  /// Size limits applied to every bounds change (stored as Constraints.MinWidth, ...); setting them
  /// applies them to the current size.
  const TSizeConstraints& Constraints() const { return FConstraints; }
  void SetConstraints(const TSizeConstraints& constraints);
  ///@}
  /// The parent's client area changed size: anchored bounds follow it.
  void AnchorToParent();

  ///@{
  /// dmAutomatic starts a drag when the left button is pressed on the control (default dmManual).
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode mode) { FDragMode = mode; }
  ///@}
  ///@{
  /// The pointer's shape over a target that accepts the drag.
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor cursor) { FDragCursor = cursor; }
  ///@}
  /// Starts a drag of this control: at once, or once the pointer has moved `threshold` pixels
  /// (negative: the system's drag distance) from where it is now.
  void BeginDrag(bool immediate, int threshold = -1);
  /// Ends this control's drag: dropped on the target under the pointer when `drop`, else cancelled.
  void EndDrag(bool drop);
  /// Whether this control is being dragged now.
  bool Dragging() const;
  ///@{
  /// The drag events: OnDragOver asks whether this control accepts the source, OnDragDrop drops
  /// it here, OnEndDrag tells the dragged control how its drag ended.
  const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
  void SetOnDragOver(TDragOverEvent e) { FOnDragOver = std::move(e); }
  const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
  void SetOnDragDrop(TDragDropEvent e) { FOnDragDrop = std::move(e); }
  const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
  void SetOnEndDrag(TEndDragEvent e) { FOnEndDrag = std::move(e); }
  ///@}
  ///@{
  /// The drag protocol's calls on this control (the window system makes them).
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);
  virtual void DoEndDrag(TObject* target, int x, int y);
  ///@}

  /// The menu a right click opens; a reference (not owned), forgotten when the menu is freed.
  /// (SetPopupMenu is defined with TPopupMenu, in the controls library.)
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  /// Sets PopupMenu (stored by the menu's name).
  void SetPopupMenu(TPopupMenu* menu);
  ///@{
  /// A help topic number, kept for the program (default 0, stored when not 0).
  std::int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(std::int32_t v) { FHelpContext = v; }
  ///@}

  /// The control's text (caption of labels and panels, contents of edits): one store, which
  /// GetText, Text and Caption all read; SetText (and SetCaption) write it.
  std::string GetText() const { return FText; }
  ///@{
  /// The text, read and written under either name; SetText calls TextChanged.
  const std::string& Text() const { return FText; }
  const std::string& Caption() const { return FText; }
  virtual void SetText(const std::string& text);
  void SetCaption(const std::string& text) { SetText(text); }
  ///@}

  ///@{
  /// ControlStyle says what the control is (csAcceptsControls, csOpaque, ...), set by its
  /// constructor; ControlState what it is going through (csLButtonDown, ...).
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle style) { FControlStyle = style; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState state) { FControlState = state; }
  ///@}

  /// Whether this control holds the single mouse capture: while it does, every mouse message goes
  /// to it, in its client coordinates, wherever the pointer is.
  bool MouseCapture() const;
  /// Takes the capture, or releases it when this control holds it.
  void SetMouseCapture(bool capture);

  ///@{
  /// Invalidate defers painting to the next paint cycle; Update paints what is invalid inside
  /// this control's window (its parent's, for a windowless control) now; Repaint does both, so the
  /// control is painted before it returns. A window's invalidation leaves out the windowed children
  /// it clips and the windows that lie over it: their pixels are still right, and they repaint
  /// only when they are invalidated themselves.
  virtual void Invalidate();
  void Update();
  void Repaint();
  void Refresh() { Repaint(); }
  ///@}

  /// Delivers a message straight to this control's window procedure.
  LRESULT Perform(std::uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0);
  /// The control's window procedure: mouse messages of a disabled control stop here, the rest go
  /// to Dispatch.
  virtual void WndProc(TMessage& message);

  /// The dispatch contract. Every message reaches a control through WndProc and Dispatch; TControl
  /// and TWinControl turn the numbered messages into the virtual hooks below, each after the
  /// message's DefaultHandler has run, so a control overrides the hook, not Dispatch:
  ///
  ///   to handle                                  override
  ///   a button press, release; a pointer move    MouseDown, MouseUp; MouseMove
  ///   a click, a double click                    Click, DblClick
  ///   the pointer entering, leaving the control  MouseEnter, MouseLeave
  ///   losing the mouse capture (also by hiding,  CaptureLost
  ///     disabling or another control taking it)
  ///   keys and characters (TWinControl)          KeyDown, KeyUp, KeyPress
  ///   the focus arriving, leaving (TWinControl)  DoEnter, DoExit
  ///   painting                                   Paint (TCustomControl, TGraphicControl);
  ///                                              PaintWindow, EraseBackground, PaintNonClient
  ///   bounds, visibility, font, colour, enabled  BoundsChanged, VisibleChanged, FontChanged,
  ///     state and text changes                   ColorChanged, EnabledChanged, TextChanged
  ///   focus moves and removals under a top-level FocusedControlChanged, ControlRemoved
  ///     window (TWinControl)
  ///   a top-level window activated, deactivated  ActivationChanged
  ///     (TWinControl)
  ///   what a message does when no hook stops it  DefaultHandler (the edit's clipboard, keys)
  ///
  /// Dispatch is overridden only for a message answered by number: one that a caller may send by
  /// handle (EM_SETRECTNP, TBM_GETTHUMBRECT, WM_CUT, ...) or one that a control's description
  /// binds to its number. Such a handler is small: it cracks the message, calls typed code and
  /// hands the message on to the inherited Dispatch or to DefaultHandler.
  void Dispatch(TMessage& message) override;

  ///@{
  /// The pointer events, each with the control as Sender and client coordinates: OnClick after a
  /// press and release on the control, OnDblClick for a double click, OnMouseDown, OnMouseUp and
  /// OnMouseMove for the pointer itself.
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent e) { FOnClick = std::move(e); }
  const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEvent e) { FOnDblClick = std::move(e); }
  const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(TMouseEvent e) { FOnMouseDown = std::move(e); }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(TMouseEvent e) { FOnMouseUp = std::move(e); }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove = std::move(e); }
  ///@}

  /// A key the focused control does not take (Enter, Escape, Alt+letter; see
  /// TWinControl::WantsKey), offered to every visible, enabled control of the top-level window
  /// until one uses it: default and cancel buttons, accelerators. Returns whether it was used.
  virtual bool DialogKey(std::uint16_t key, TShiftState shift);
  ///@{
  /// Assistive technology (tk/Accessible.h). AccessibleName and AccessibleDescription are what a
  /// screen reader says; an empty name falls back to AccessibleDefaultName (the hint, else Name).
  /// Public, not published: stored descriptions do not carry them.
  const std::string& AccessibleName() const { return FAccessibleName; }
  void SetAccessibleName(const std::string& name);
  const std::string& AccessibleDescription() const { return FAccessibleDescription; }
  void SetAccessibleDescription(const std::string& text) { FAccessibleDescription = text; }
  std::string AccessibleLabel() const;
  ///@}
  ///@{
  /// The describing interface; the defaults suit a plain control, a control overrides what it
  /// shows. Role: TControl a filler, TWinControl a panel. States: enabled, visible, showing,
  /// focusable and focused from the control. Children: the parts, then (TWinControl) the visible
  /// child controls, those of role None replaced by their own children.
  virtual TAccessibleRole AccessibleRole() const;
  virtual void AccessibleStates(TAccessibleStates& states) const;
  virtual void AccessibleChildren(std::vector<TAccessibleNode>& out) const;
  ///@}
  ///@{
  /// The value interface: false when the control has none. Setting writes the value as program
  /// code does; false when refused.
  virtual bool AccessibleRange(TAccessibleRange& range) const;
  virtual bool SetAccessibleValue(double value);
  ///@}
  ///@{
  /// The text interface (character indices): false from AccessibleHasText when there is none.
  /// Inserting and deleting go the way the user's typing goes; false when refused.
  virtual bool AccessibleHasText() const { return false; }
  /// The text as shown (a password edit's masked text): what assistive technology may read.
  virtual std::string AccessibleText() const { return Text(); }
  virtual void AccessibleSelection(int& caret, int& start, int& end) const;
  virtual bool SetAccessibleSelection(int start, int end);
  virtual bool AccessibleInsertText(int position, const std::string& text);
  virtual bool AccessibleDeleteText(int start, int end);
  ///@}
  ///@{
  /// Actions ("press", "toggle", ...), by index.
  virtual int AccessibleActionCount() const { return 0; }
  virtual std::string AccessibleActionName(int index) const;
  virtual bool DoAccessibleAction(int index);
  ///@}
  ///@{
  /// Parts: leaves that are not controls (an up-down's arrows), with their bounds in client
  /// coordinates.
  virtual int AccessiblePartCount() const { return 0; }
  virtual TAccessiblePart AccessiblePartInfo(int part) const;
  virtual TRect AccessiblePartRect(int part) const;
  virtual bool DoAccessiblePartAction(int part);
  ///@}
  /// The control this one is shown under: its parent, or for a popup (a combo box's list) the
  /// control that opened it.
  virtual TControl* AccessibleParent() const;
  /// The control this one labels (a label's FocusControl), or nullptr.
  virtual TControl* AccessibleLabelFor() const { return nullptr; }
  /// The control in the same top-level window that labels this one, or nullptr; its name is
  /// this control's when AccessibleName is empty.
  TControl* AccessibleLabelledBy() const;

  /// Position of this control's outer rectangle in its top-level window's client coordinates.
  TPoint WindowOrigin() const;
  /// The top-level windowed control this control is shown in, or nullptr.
  TWinControl* TopLevelParent() const;

 protected:
  /// The name when AccessibleName is empty: the hint, else Name (a form: its caption).
  virtual std::string AccessibleDefaultName() const;
  ///@{
  /// A click or double click arrived; the base fires OnClick or OnDblClick.
  virtual void Click();
  virtual void DblClick();
  ///@}
  ///@{
  /// A button went down or up, or the pointer moved, in client coordinates; the base fires the
  /// matching event.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  ///@}
  ///@{
  /// The pointer came onto the control, or left it (CM_MOUSEENTER, CM_MOUSELEAVE).
  virtual void MouseEnter();
  virtual void MouseLeave();
  ///@}
  /// The control lost the mouse capture (WM_CAPTURECHANGED): a gesture it was following ends.
  virtual void CaptureLost();
  /// Called after the bounds changed; windowed controls resize their window here.
  virtual void BoundsChanged(const TRect& oldBounds);
  ///@{
  /// Property changes: each setter calls its hook once the new value is in place (no CM_*
  /// messages); overrides call the base, which repaints.
  virtual void VisibleChanged();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void EnabledChanged();
  virtual void TextChanged();
  ///@}
  /// Sets the flag without side effects; for constructors that start hidden.
  void InitVisible(bool visible) { FVisible = visible; }
  void Notification(TComponent* component, TOperation operation) override;
  /// Remembers the distances to the parent's edges that Anchors keep.
  void RecordAnchorBounds();
  ///@{
  /// Sets or clears one ControlState flag.
  void IncludeState(TControlStateFlag flag) { FControlState |= flag; }
  void ExcludeState(TControlStateFlag flag) { FControlState &= ~static_cast<TControlState>(flag); }
  ///@}
  ///@{
  /// The text store itself, for a control that keeps its text its own way (an edit sanitises it
  /// and moves its caret): it writes here, and GetText, Text and Caption read it.
  std::string& TextStore() { return FText; }
  const std::string& TextStore() const { return FText; }
  ///@}

 private:
  void HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool dbl);
  // Invalidates the given rectangle (in the parent's client coordinates) of the parent.
  void InvalidateInParent(const TRect& bounds);
  friend class TWinControl;
  friend class TWindowSystem;
  friend TWindowSystem* WindowSystemOf(const TControl& control);

  TWinControl* FParent = nullptr;
  // As the root of a control tree (no parent): the window system the tree belongs to, from when
  // its handle is made or it leaves a parent that belonged to one, until that window system goes
  // (which clears it). Controls reach it through their top-level parent, never a global.
  TWindowSystem* FWindowSystem = nullptr;
  // This object as a TWinControl from its constructor to the end of its destructor's body.
  TWinControl* FWindowed = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = false;
  TFont FFont;
  bool FParentFont = true;
  TAlign FAlign = alNone;
  TCursor FCursor = crDefault;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TAnchors FAnchors = kDefaultAnchors;
  TSizeConstraints FConstraints;
  // Where the control stood, and the parent's client size, when its bounds were last set other
  // than by anchoring: anchored bounds are computed from these, so that shrinking the parent
  // and growing it back restores them exactly.
  TRect FAnchorBounds;
  TSize FAnchorParentSize;
  bool FAnchoring = false;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  TDragOverEvent FOnDragOver;
  TDragDropEvent FOnDragDrop;
  TEndDragEvent FOnEndDrag;
  TPopupMenu* FPopupMenu = nullptr;
  TComponent* FPopupMenuComponent = nullptr;  // the same object, for free notifications
  std::int32_t FHelpContext = 0;
  std::string FText;
  std::string FAccessibleName;
  std::string FAccessibleDescription;
  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
  TControlState FControlState = 0;
  TNotifyEvent FOnClick;
  TNotifyEvent FOnDblClick;
  TMouseEvent FOnMouseDown;
  TMouseEvent FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
};

}  // namespace tk

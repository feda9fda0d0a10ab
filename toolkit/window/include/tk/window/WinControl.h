#pragma once
/// \file
/// TWinControl: a control with a window handle. It holds child controls, takes the keyboard focus,
/// receives keys, and is created on demand from its creation parameters.

#include <string>
#include <vector>

#include "tk/graphics/PixelBuffer.h"
#include "tk/graphics/Region.h"
#include "tk/window/Control.h"
#include "tk/window/Window.h"

namespace tk {

class IDesignerHook;

/// What a window is created with; CreateParams fills it in.
struct TCreateParams {
  std::string Caption;        ///< the window's title
  std::uint32_t Style = 0;    ///< WS_ styles
  std::uint32_t ExStyle = 0;  ///< WS_EX_ styles
  int X = 0;                  ///< the left edge, in the parent's client coordinates
  int Y = 0;                  ///< the top edge
  int Width = 0;              ///< the outer width
  int Height = 0;             ///< the outer height
  HWND WndParent = 0;         ///< the parent window; 0 for a top-level window
};

/// A control with a window: it holds child controls, takes the keyboard focus and receives keys.
/// Its window is created on demand (Handle) from its creation parameters.
class TWinControl : public TControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  /// The class information of TWinControl: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// The window handle, created on demand together with the handles of the children.
  HWND Handle();
  /// Whether the window exists.
  bool HandleAllocated() const { return FHandle != 0; }
  /// Creates the window now if it does not exist yet.
  void HandleNeeded();
  /// Destroys the window (and the children's windows); the control itself lives on.
  void DestroyHandle();
  ///@{
  /// The styles the window was created with; 0 before creation.
  std::uint32_t WindowStyle() const { return FStyle; }
  std::uint32_t WindowExStyle() const { return FExStyle; }
  ///@}

  /// The stored children: the base's, then the controls that `root` owns, in z-order.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

  ///@{
  /// The child controls (those whose Parent is this control), in z-order from the bottom.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }
  ///@}
  ///@{
  /// Adds or removes a child; SetParent calls them, programs call SetParent.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  ///@}
  /// Whether `control` is this control or lies inside it.
  bool ContainsControl(const TControl* control) const;
  /// The deepest visible, enabled child under a client point, or nullptr for the control itself.
  TControl* ControlAtPos(TPoint clientPoint, bool allowDisabled = false) const;

  /// A top-level window whose position the window manager chooses (no position hint): a form
  /// that leaves its placement to the system.
  virtual bool PlacedBySystem() const { return false; }
  /// The designer that takes the input of this top-level window's designing controls, or
  /// nullptr (forms hold one; see TForm::SetDesigner).
  virtual IDesignerHook* DesignerHook() const { return nullptr; }
  TAccessibleRole AccessibleRole() const override;
  void AccessibleStates(TAccessibleStates& states) const override;
  void AccessibleChildren(std::vector<TAccessibleNode>& out) const override;

  /// Invalidates the client area only: for a change of what the window shows inside its frame
  /// (text, selection, caret), whose frame pixels are still right.
  void InvalidateClient();

  /// Whether this control has the keyboard focus.
  bool Focused() const;
  /// Whether the control and all its parents are visible and enabled.
  virtual bool CanFocus() const;
  /// Gives the control the keyboard focus; throws EWindowError when it cannot take it.
  virtual void SetFocus();
  /// The control's place in its parent's tab order, from 0 (stored).
  std::int32_t TabOrder() const;
  /// Moves the control in the tab order; the others shift.
  void SetTabOrder(std::int32_t order);
  ///@{
  /// Whether Tab stops at the control (stored; each control sets its default).
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value) { FTabStop = value; }
  ///@}
  ///@{
  /// Whether the control has the sunken 3D edge rather than a flat border (default true, stored
  /// when different); setting it clears ParentCtl3D.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);
  ///@}
  ///@{
  /// Whether Ctl3D follows the parent's (default true).
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool value);
  ///@}

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  /// The non-client edges (client edge, border, frame and caption) on each side, from the styles:
  /// the client area is the outer rectangle less these insets.
  TRect NonClientInsets() const {
    TRect insets = SurfaceInsets();
    insets.Top += FMenuBand;
    return insets;
  }
  /// The height of the menu band (0 by default): the band of the non-client area just below the
  /// caption that the toolkit draws itself, where a form shows its menu bar. It is part of
  /// NonClientInsets().Top; children shown in it lie at a negative Top.
  int MenuBandHeight() const { return FMenuBand; }
  /// Where children show, in client coordinates: the client area and the menu band above it.
  TRect ChildArea() const;
  /// The insets that the window system draws around a top-level window (frame and caption): the
  /// window's back buffer is its outer rectangle less these, which holds the menu band.
  TRect SurfaceInsets() const { return FHandle ? FInsets : InsetsBeforeCreation(); }

  /// Whether this control, focused, takes Enter or Escape itself rather than leaving them to the
  /// form's dialog keys; Alt+letter always goes to the form. No by default.
  virtual bool WantsKey(std::uint16_t key, TShiftState shift) const;
  /// Whether this top-level window runs the key as a shortcut (a menu item's ShortCut, the menu
  /// key) before the focused control sees it; the input router asks it first. No by default.
  virtual bool IsShortCut(std::uint16_t key, TShiftState shift);
  /// Offers the key to the visible, enabled children in turn.
  bool DialogKey(std::uint16_t key, TShiftState shift) override;

  /// Moves the focus to the next (or previous) tab stop among this control's descendants.
  void SelectNext(TWinControl* current, bool forward);

  ///@{
  /// OnEnter runs when the control receives the focus, OnExit when it loses it to another control
  /// of the same form.
  const TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(TNotifyEvent e) { FOnEnter = std::move(e); }
  const TNotifyEvent& OnExit() const { return FOnExit; }
  void SetOnExit(TNotifyEvent e) { FOnExit = std::move(e); }
  ///@}
  ///@{
  /// The keyboard events of the focused control: OnKeyDown and OnKeyUp with virtual key codes,
  /// OnKeyPress with each typed character; a handler can clear the key to keep the control from
  /// acting on it.
  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(TKeyEvent e) { FOnKeyDown = std::move(e); }
  const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
  void SetOnKeyUp(TKeyEvent e) { FOnKeyUp = std::move(e); }
  const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
  void SetOnKeyPress(TKeyPressEvent e) { FOnKeyPress = std::move(e); }
  ///@}

  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  /// Lays out aligned children again.
  void Realign();

  /// Paints the visible windowless children that meet `clip` (back-buffer coordinates; the
  /// client origin is where this control's client area starts); the window system calls it after
  /// this control's own WM_PAINT.
  void PaintControls(TPixelBuffer buffer, TPoint clientOrigin, const TRegion& clip);

 protected:
  ///@{
  /// Window creation: CreateParams fills in the styles, caption and bounds of the window about to
  /// be created (an override adds its styles after the base's), CreateWnd creates it (an override
  /// calls the base, then sets up what needs the window), DestroyWnd destroys it.
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  ///@}
  ///@{
  /// A key went down or up, or a character was typed, while the control has the focus; the base
  /// fires the matching event. Setting `key` to 0 stops the handling.
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyUp(std::uint16_t& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  ///@}
  ///@{
  /// The focus arrived or left; the base fires OnEnter or OnExit.
  virtual void DoEnter();
  virtual void DoExit();
  ///@}
  /// Default painting of the client area (WM_PAINT that no class handled).
  virtual void PaintWindow(TCanvas& canvas);
  /// Fills the client area with Color (WM_ERASEBKGND that no class handled).
  virtual void EraseBackground(TCanvas& canvas);
  /// Non-client painting: the sunken client edge of Ctl3D controls, or a flat border.
  virtual void PaintNonClient(TCanvas& canvas);
  /// Sets MenuBandHeight keeping the client size: the window grows or shrinks by the change.
  void SetMenuBandHeight(int height);
  /// Places the aligned children in `rect` (the client area); an override narrows the rectangle
  /// (a group box's frame) before calling the base.
  virtual void AlignControls(TRect& rect);
  ///@{
  /// Notifications the window system gives a top-level window about its descendants: the focus
  /// moved to `control`; `control` (or a parent of it) left its parent, so a pointer to it must
  /// not be kept. The window's own focus record (WindowFocus) is kept without them.
  virtual void FocusedControlChanged(TWinControl* control);
  virtual void ControlRemoved(const TControl* control);
  ///@}
  /// As a top-level window: it became the active window (it has the keyboard) or stopped being
  /// it. Called by the input router as the activation moves; nothing by default.
  virtual void ActivationChanged(bool active);
  /// As a top-level window: the control in it that has the focus (the window itself included),
  /// or had it last; kept while the window is hidden or inactive. The focus is this record.
  TWinControl* WindowFocus() const { return FWindowFocus; }
  /// As a top-level window: records `control` (nullptr or one of its descendants) as the one to
  /// get the focus when the window is next activated. A window that holds the focus now moves it
  /// there (to the window itself for nullptr) with the usual notifications.
  void SetWindowFocus(TWinControl* control);
  /// Whether the window of this control is a top-level window (its parent is the desktop).
  bool IsTopLevelWindow() const;
  void BoundsChanged(const TRect& oldBounds) override;
  void VisibleChanged() override;
  void FontChanged() override;
  void ColorChanged() override;

 private:
  // The insets of the styles the window is to be created with (it has no window yet). The paint
  // and invalidation paths ask for a window's insets many times per paint: that path is inline.
  TRect InsetsBeforeCreation() const;
  friend class TWindowSystem;
  friend class TInputRouter;
  friend class TControl;
  void CreateHandleTree();
  void UpdateTabOrder(TControl* control, int order);
  // `leaving` (or a parent of it) leaves this top-level window: its focus record forgets it.
  void ForgetWindowFocus(const TControl* leaving);
  // The frame and caption widths that the given window styles take from the window's edges.
  static TRect InsetsOf(std::uint32_t style, std::uint32_t exStyle);

  HWND FHandle = 0;
  // As a top-level window: WindowFocus. Written by the input router when the focus moves.
  TWinControl* FWindowFocus = nullptr;
  std::uint32_t FStyle = 0;
  std::uint32_t FExStyle = 0;
  // NonClientInsets of FStyle and FExStyle, set with them when the window is created.
  TRect FInsets;
  int FMenuBand = 0;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  int FAlignLevel = 0;
  TNotifyEvent FOnEnter;
  TNotifyEvent FOnExit;
  TKeyEvent FOnKeyDown;
  TKeyEvent FOnKeyUp;
  TKeyPressEvent FOnKeyPress;
};

}  // namespace tk

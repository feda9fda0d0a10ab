#pragma once
/// \file
/// TForm: a top-level window with a caption, or (re-parented onto the desktop) a borderless popup.

#include "tk/controls/CustomControl.h"
#include "tk/window/DesignerHook.h"

namespace tk {

class TMainMenu;
class TMenuBar;

/// A form's kind: fsStayOnTop keeps it above normal windows; the MDI styles are read from
/// descriptions but have no effect.
enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
/// Where a form first appears: poDesigned at Left and Top, poDefault and poDefaultPosOnly where the
/// window manager puts it, poDefaultSizeOnly at Left and Top, poScreenCenter centred on the screen.
enum TPosition : std::uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter
};
/// How a top-level form is framed: bsSizeable can be resized by the user, bsSingle and bsDialog
/// have a fixed size, bsNone has no frame and no title.
enum TFormBorderStyle : std::uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
/// What closing does, as OnClose decides: nothing, hide the form (the default), free it, or
/// minimize it.
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
/// Asked before a form closes; set Action to caNone to keep it open.
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

/// A top-level window with a caption and a frame, holding the program's controls; or, re-parented
/// onto the desktop, a borderless popup. The application creates forms (CreateForm) and frees them.
class TForm : public TCustomControl {
 public:
  /// A form with no stored description.
  explicit TForm(TComponent* owner);
  /// The classic form constructor that reads no stored description.
  static TForm* CreateNew(TComponent* owner) { return new TForm(owner); }
  ~TForm() override;

  /// The class information of TForm: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// A frame (a dialog with the dialog frame) named by its caption, active while it holds the
  /// focus.
  TAccessibleRole AccessibleRole() const override {
    return FBorderStyle == bsDialog ? TAccessibleRole::Dialog : TAccessibleRole::Frame;
  }
  void AccessibleStates(TAccessibleStates& states) const override;

  ///@{
  /// The form's kind (default fsNormal, stored when different).
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle style);
  ///@}
  ///@{
  /// Where the form first appears (default poDesigned, stored when different).
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition position) { FPosition = position; }
  ///@}
  ///@{
  /// A creation style: changing it on a shown form creates its window anew.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  ///@}
  bool PlacedBySystem() const override;
  /// Whether this form is the program's active window (it has the keyboard).
  bool Active() const;
  ///@{
  /// Design-time facts that form descriptions carry: the screen resolution and the font's text
  /// height when the form was designed, and the classic creation-order flag. Stored as read.
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
  ///@}
  ///@{
  /// The design-time screen resolution (default 96) and text height (default 13), stored as read.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int value) { FTextHeight = value; }
  ///@}

  /// Showing creates the window and its children's windows, runs OnShow, then makes the window
  /// visible.
  void SetVisible(bool visible) override;
  /// Hides the form after OnClose allows it; the application's Run ends when its main form hides.
  /// A modal form is not hidden here: its ModalResult becomes mrCancel (2) if it was 0, which
  /// ends ShowModal.
  void Close();
  /// Shows the form and handles messages in a loop of its own until ModalResult is not 0 (a
  /// button's ModalResult, Close) or the form is hidden or freed; the other top-level windows are
  /// disabled meanwhile and enabled again after, and the focus goes back where it was. Hides the
  /// form and returns ModalResult (mrCancel when the form was hidden or freed otherwise). Throws
  /// EWindowError for a form that is visible, disabled or has a parent.
  std::int32_t ShowModal();
  /// Whether the form is being shown by ShowModal.
  bool Modal() const { return FModal; }

  ///@{
  /// What ends a modal showing: a button's ModalResult lands here; any value but 0 (mrNone) closes
  /// a form shown with ShowModal, which returns it.
  std::int32_t ModalResult() const { return FModalResult; }
  void SetModalResult(std::int32_t value) { FModalResult = value; }
  ///@}

  /// The main menu shown as a bar along the top of the form, in its non-client area above the
  /// client area: setting or clearing it keeps the client size and changes the window's height;
  /// nullptr (the default) for none. Stored as the menu's name; cleared when the menu is
  /// freed.
  TMainMenu* Menu() const { return FMenu; }
  /// Sets Menu: shows its bar, or removes the bar for nullptr.
  void SetMenu(TMainMenu* menu);
  /// The bar control that shows Menu, or nullptr without a menu.
  TWinControl* MenuBar() const;
  /// The menu's keys: Alt alone or F10 selects the bar, an item's ShortCut runs it.
  bool IsShortCut(std::uint16_t key, TShiftState shift) override;
  /// The controls' accelerators, then Alt with a bar item's accelerator opens it.
  bool DialogKey(std::uint16_t key, TShiftState shift) override;

  ///@{
  /// The focused control of this form, or the one that gets the focus when the form is next
  /// activated: the form's focus record, kept when the form is hidden or inactive. Setting it on a
  /// showing form focuses the control; a control that is not on the form, or (on a showing form)
  /// cannot take the focus, raises EWindowError "Cannot focus a disabled or invisible window".
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* control);
  ///@}

  ///@{
  /// OnShow runs as the form is shown, before it becomes visible; OnHide after it was hidden.
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent e) { FOnShow = std::move(e); }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(TNotifyEvent e) { FOnHide = std::move(e); }
  ///@}
  ///@{
  /// The form became the active window / stopped being it (another window of this program or of
  /// another one took the keyboard).
  const TNotifyEvent& OnActivate() const { return FOnActivate; }
  void SetOnActivate(TNotifyEvent e) { FOnActivate = std::move(e); }
  const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
  void SetOnDeactivate(TNotifyEvent e) { FOnDeactivate = std::move(e); }
  ///@}
  ///@{
  /// Runs when the form is asked to close (Close, the window manager, Alt+F4) and may refuse.
  const TCloseEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TCloseEvent e) { FOnClose = std::move(e); }
  ///@}

  /// The form designer editing this form (not owned; nullptr when none): it takes the input of
  /// the form's controls while they are in csDesigning (tk/window/DesignerHook.h).
  IDesignerHook* Designer() const { return FDesigner; }
  /// Sets or clears the designer; the designer clears it before it goes away.
  void SetDesigner(IDesignerHook* designer) { FDesigner = designer; }
  IDesignerHook* DesignerHook() const override { return FDesigner; }
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  std::string AccessibleDefaultName() const override { return Caption(); }
  ///@{
  /// Fire OnShow and OnHide; a form class overrides them to act on showing and hiding.
  virtual void DoShow();
  virtual void DoHide();
  ///@}
  void Notification(TComponent* component, TOperation operation) override;
  /// Runs OnActivate (and gives the focus back to the active control) or OnDeactivate.
  void ActivationChanged(bool active) override;

 private:
  TMainMenu* FMenu = nullptr;
  TMenuBar* FMenuBar = nullptr;
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TFormBorderStyle FBorderStyle = bsSizeable;
  bool FOldCreateOrder = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  IDesignerHook* FDesigner = nullptr;
  std::int32_t FModalResult = 0;
  bool FModal = false;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
  TNotifyEvent FOnActivate;
  TNotifyEvent FOnDeactivate;
  TCloseEvent FOnClose;
};

}  // namespace tk

#pragma once
// TForm: a top-level window with a caption, or (re-parented onto the desktop) a borderless popup.

#include "tk/CustomControl.h"

namespace tk {

enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition : std::uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter
};
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TCustomControl {
 public:
  // A form with no stored description.
  explicit TForm(TComponent* owner);
  static TForm* CreateNew(TComponent* owner) { return new TForm(owner); }
  ~TForm() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // A frame named by its caption, active while it holds the focus.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Frame; }
  void AccessibleStates(TAccessibleStates& states) const override;

  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition position) { FPosition = position; }
  // Design-time facts that form descriptions carry: the screen resolution and the font's text
  // height when the form was designed, and the classic creation-order flag. Stored as read.
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int value) { FTextHeight = value; }

  // Showing creates the window and its children's windows, runs OnShow, then makes the window
  // visible.
  void SetVisible(bool visible) override;
  // Hides the form after OnClose allows it; the application's Run ends when its main form hides.
  void Close();

  // The focused control of this form; kept when the form is hidden.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);

  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent e) { FOnShow = std::move(e); }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(TNotifyEvent e) { FOnHide = std::move(e); }
  const TCloseEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TCloseEvent e) { FOnClose = std::move(e); }

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  std::string AccessibleDefaultName() const override { return Caption(); }
  virtual void DoShow();
  virtual void DoHide();
  void FocusedControlChanged(TWinControl* control) override;
  void ControlRemoved(const TControl* control) override;

 private:
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  bool FOldCreateOrder = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  TWinControl* FActiveControl = nullptr;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
  TCloseEvent FOnClose;
};

}  // namespace tk

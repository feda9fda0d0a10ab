/*
 * Lays out the sample form and drives its popup. The edit and the info panel are static. The
 * drop-button panel's mouse-down and mouse-up handlers show and hide a frameless popup form. The
 * popup is built once in the constructor and only moved, shown and hidden afterwards. Its window
 * is created without caption or frame, as a child style, and is then reparented to the desktop
 * window.
 */
#include "SampleForm.h"

using namespace tk;

// The base parameters are taken first, then the popup, caption and thick-frame bits are cleared
// and WS_CHILD is added. The extended style adds tool-window and topmost.
void TSamplePopup::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.Style = (params.Style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME)) | WS_CHILD;
  params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
}

// The reparenting needs the handle, so it can only run after the base has created the window.
void TSamplePopup::CreateWnd() {
  TForm::CreateWnd();
  tk::SetParent(Handle(), GetDesktopWindow());
}

TSampleForm::TSampleForm(TComponent* owner) : TForm(owner) {
  SetCaption("tk-sample");
  SetBounds(0, 0, 320, 209);
  SetPosition(poDefaultPosOnly);

  Edit = new TCustomEdit(this);
  Edit->SetName("Edit");
  Edit->SetParent(this);
  Edit->SetBounds(16, 16, 217, 21);
  Edit->SetText("Type here");

  Info = new TPanel(this);
  Info->SetName("Info");
  Info->SetParent(this);
  Info->SetBounds(16, 56, 217, 41);
  Info->SetCaption("A panel");

  DropButton = new TPanel(this);
  DropButton->SetName("DropButton");
  DropButton->SetParent(this);
  DropButton->SetBounds(16, 112, 120, 25);
  DropButton->SetCaption("Hold for popup");
  // Each lambda captures the form and forwards the event to a member. This keeps the handlers'
  // full signatures in the private methods.
  DropButton->SetOnMouseDown([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    DropDown(s, b, sh, x, y);
  });
  DropButton->SetOnMouseUp(
      [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { DropUp(s, b, sh, x, y); });

  Popup = new TSamplePopup(this);
  Popup->SetName("Popup");
  Popup->SetBounds(0, 0, 150, 35);
  auto* inner = new TPanel(Popup);
  inner->SetParent(Popup);
  inner->SetAlign(alClient);
  inner->SetBorderWidth(4);
  inner->SetCaption("Popup");
}

// Only the left button opens the popup; any other button returns at once.
void TSampleForm::DropDown(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button != mbLeft) return;
  // Below the button, in screen coordinates; the button keeps the mouse capture.
  const TPoint corner = DropButton->ClientToScreen({0, DropButton->Height()});
  // Point (0, Height) is the button's bottom-left corner. The popup's top-left is placed there,
  // and its size is kept.
  Popup->SetBounds(corner.X, corner.Y, Popup->Width(), Popup->Height());
  Popup->Show();
}

// A left-button release hides the popup, whether or not it is showing.
void TSampleForm::DropUp(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button == mbLeft) Popup->Hide();
}

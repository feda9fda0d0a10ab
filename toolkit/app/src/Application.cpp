/*
 * Implements the application object: it registers the stock form classes, binds the window context
 * to the backend on Initialize, and forwards message handling to that context. Run shows the main
 * form and loops until it is hidden or Terminate is called. The main form is tracked through free
 * notification. Teardown frees services, then forms, then the context, then the backend. The
 * decimal separator comes from the user's LC_NUMERIC without changing the process locale.
 */
#include "tk/app/Application.h"

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cstring>
#include <iostream>

#include "tk/app/Resources.h"
#include "tk/controls/Button.h"
#include "tk/controls/CheckBox.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/GroupBox.h"
#include "tk/controls/Label.h"
#include "tk/controls/ListBox.h"
#include "tk/controls/MainMenu.h"
#include "tk/controls/MessageDialog.h"
#include "tk/controls/Panel.h"
#include "tk/controls/PopupMenu.h"
#include "tk/controls/RadioButton.h"
#include "tk/controls/RadioGroup.h"
#include "tk/controls/ScrollBar.h"
#include "tk/controls/TrackBar.h"
#include "tk/core/Exceptions.h"

namespace tk {

// Set and cleared by TApplicationScope; DecimalSeparator() falls back to the system locale while
// it is null.
TApplication* Application = nullptr;

const TClassInfo& TApplication::StaticClass() {
  static const TClassInfo info("TApplication", &TComponent::StaticClass());
  return info;
}

void RegisterStockClasses(TClassRegistry& classes) {
  classes.Register(TForm::StaticClass());
  classes.Register(TPanel::StaticClass());
  classes.Register(TTrackBar::StaticClass());
  classes.Register(TScrollBar::StaticClass());
  classes.Register(TListBox::StaticClass());
  classes.Register(TComboBox::StaticClass());
  classes.Register(TLabel::StaticClass());
  classes.Register(TEdit::StaticClass());
  classes.Register(TButton::StaticClass());
  classes.Register(TCheckBox::StaticClass());
  classes.Register(TRadioButton::StaticClass());
  classes.Register(TGroupBox::StaticClass());
  classes.Register(TPopupMenu::StaticClass());
  classes.Register(TMainMenu::StaticClass());
  classes.Register(TMenuItem::StaticClass());
  classes.Register(TRadioGroup::StaticClass());
}

// The separator is read once, here; later locale changes are not seen unless SetDecimalSeparator
// is called.
TApplication::TApplication(TComponent* owner)
    : TComponent(owner), FDecimalSeparator(SystemDecimalSeparator()) {
  RegisterStockClasses(FClasses);
}

TApplication::~TApplication() {
  // Forms go while the window system and the backend still exist, so that their windows and
  // surfaces are released properly; then the window system, then the backend it ran on. The
  // services go before all of them, since they look at them.
  while (!FServices.empty()) FServices.pop_back();
  // ShutDown runs before DestroyComponents, so the context is told before the forms' windows go.
  if (FContext) FContext->ShutDown();
  DestroyComponents();
  FContext.reset();
  FBackend.reset();
}

void TApplication::Initialize(std::unique_ptr<TBackend> backend) {
  // A second Initialize would replace the backend that the existing context refers to, so it is
  // refused.
  if (FBackend) throw EWindowError("The application has been initialized already");
  if (!backend) throw EWindowError("No backend");
  FBackend = std::move(backend);
  FContext = std::make_unique<TWindowContext>(*FBackend);
  FContext->SetExceptionHandler([this](TObject* sender) { HandleException(sender); });
  FContext->SetActivationHandler([this](bool active) {
    // The handler receives which event applies; an empty event is skipped.
    if (const TNotifyEvent& event = active ? FOnActivate : FOnDeactivate) event(this);
  });
  const auto icon = FindResource(HInstance, "MAINICON", RT_GROUP_ICON);
  // The icon resource is decoded at a size of 32.
  if (!icon.empty()) SetIcon(ReadIcon(icon, 32));
}

void TApplication::AddService(std::unique_ptr<TApplicationService> service) {
  if (service) FServices.push_back(std::move(service));
}

void TApplication::RemoveService(TApplicationService* service) {
  // Removing a service that is not attached changes nothing; a removed service is freed at once.
  std::erase_if(FServices, [service](const auto& s) { return s.get() == service; });
}

void TApplication::SetIcon(TIconImage icon) {
  FIcon = std::move(icon);
  if (FBackend) FBackend->SetIcon(FIcon.Bitmap, FIcon.Alpha);
}

TBackend& TApplication::Backend() {
  if (!FBackend) throw EWindowError("The application has not been initialized");
  return *FBackend;
}

TWindowContext& TApplication::WindowContext() {
  if (!FContext) throw EWindowError("The application has not been initialized");
  return *FContext;
}

void TApplication::SetMainForm(TForm* form) {
  if (FMainForm == form) return;
  // The old main form stops notifying, so freeing it later does not clear the new one.
  if (FMainForm) FMainForm->RemoveFreeNotification(this);
  FMainForm = form;
  // Told when it goes, also when someone else owns it.
  if (FMainForm) FMainForm->FreeNotification(this);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Clears the pointer when the main form is freed, so Run and MainForm never see a freed form.
  if (operation == TOperation::opRemove && component == FMainForm) FMainForm = nullptr;
}

void TApplication::HandleException(TObject* sender) {
  // Called outside a catch block, there is nothing to report and it returns.
  const std::exception_ptr error = std::current_exception();
  if (!error) return;
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      // Without a handler, the exception goes to ReportExceptionToStderr unchanged.
      if (!FOnException) return ReportExceptionToStderr(error);
      FOnException(sender, e);
    } catch (...) {
      if (!FOnException) return ReportExceptionToStderr(error);
      // Exceptions not derived from std::exception reach the handler as an Exception with a fixed
      // message.
      FOnException(sender, Exception("Unknown exception"));
    }
  } catch (const std::exception& e) {
    std::cerr << "Exception in OnException: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Exception in OnException" << std::endl;
  }
}

bool TApplication::ProcessPending() {
  return FContext && FContext->ProcessPending();
}

void TApplication::ProcessMessages() {
  // Bounded, so that a handler that keeps posting cannot hold the caller forever.
  for (int i = 0; i < 64 && ProcessPending(); ++i) {
  }
  if (FContext) FContext->UpdateAll();
}

void TApplication::HandleMessage() {
  if (FContext) FContext->HandleMessage(!FTerminated);
}

std::int32_t TApplication::MessageBox(const std::string& text, const std::string& caption,
                                      std::uint32_t flags) {
  return MessageDialog(this, text, caption, flags);
}

void TApplication::Run() {
  // Called only for its check: it throws EWindowError before Initialize.
  WindowContext();
  if (FMainForm) FMainForm->Show();
  while (!FTerminated) {
    // A closed main form is hidden, and a freed one is null; both end the loop.
    if (!FMainForm || !FMainForm->Visible()) {
      FTerminated = true;
      break;
    }
    HandleMessage();
  }
}

char SystemDecimalSeparator() {
  // The user's LC_NUMERIC, read without touching the process-wide C locale.
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  // A multi-byte radix such as a UTF-8 sequence cannot fit a char, so '.' is used instead.
  const char result = (radix && std::strlen(radix) == 1) ? radix[0] : '.';
  freelocale(loc);
  return result;
}

char DecimalSeparator() {
  return Application ? Application->DecimalSeparator() : SystemDecimalSeparator();
}

}  // namespace tk

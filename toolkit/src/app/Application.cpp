/*
 * Holds the global application object's backend and runs its message loop. Run shows the main form
 * and calls HandleMessage until the form is hidden or FTerminated is set. HandleMessage drains
 * backend events and posted messages through ProcessPending, and waits up to 250 ms on the backend
 * only when nothing was pending. Paints happen once the posted queue is empty. The free functions
 * reach the decimal separator and clipboard through the global Application when it exists, and
 * fall back otherwise.
 */
#include "tk/Application.h"

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cstring>
#include <iostream>

#include "tk/Form.h"
#include "window/WindowSystem.h"

namespace tk {

// Null until TApplicationScope or the testing HeadlessApp creates it; the free functions below
// check it before use.
TApplication* Application = nullptr;

const TClassInfo& TApplication::StaticClass() {
  static const TClassInfo info("TApplication", &TComponent::StaticClass());
  return info;
}

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), FDecimalSeparator(SystemDecimalSeparator()) {}

TApplication::~TApplication() {
  // Forms go while the backend still exists, so that their surfaces are released properly.
  DestroyComponents();
  TWindowSystem::Get().Reset();
  // The backend goes last, after the window system has been reset.
  FBackend.reset();
}

void TApplication::Initialize() {
  Initialize(CreateDefaultBackend());
}

void TApplication::Initialize(std::unique_ptr<TBackend> backend) {
  FBackend = std::move(backend);
}

TBackend& TApplication::Backend() {
  if (!FBackend) throw EWindowError("The application has not been initialized");
  return *FBackend;
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Clears the main form pointer when that form is removed, so Run's loop never reads a freed
  // form.
  if (operation == TOperation::opRemove && component == FMainForm) FMainForm = nullptr;
}

// Meant to be called from inside a catch block; elsewhere current_exception is null and nothing
// happens. The outer try catches anything thrown by the OnException handler itself, so nothing
// escapes this method.
void TApplication::HandleException(TObject* sender) {
  const std::exception_ptr error = std::current_exception();
  if (!error) return;
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      if (FOnException)
        FOnException(sender, e);
      else
        std::cerr << "Exception: " << e.what() << std::endl;
    } catch (...) {
      // A non-standard exception is wrapped in an Exception so the handler and the log get a
      // message either way.
      const Exception unknown("Unknown exception");
      if (FOnException)
        FOnException(sender, unknown);
      else
        std::cerr << "Exception: " << unknown.what() << std::endl;
    }
  } catch (const std::exception& e) {
    std::cerr << "Exception in OnException: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Exception in OnException" << std::endl;
  }
}

bool TApplication::ProcessPending() {
  TWindowSystem& ws = TWindowSystem::Get();
  bool any = false;
  // A timeout of 0 takes only events already waiting. Each step runs even when an earlier one
  // returned true, because `any` sits on the right of ||.
  if (FBackend) any = FBackend->PumpEvents(ws, 0) || any;
  any = ws.DeliverPosted() || any;
  // Paints come when the queue is empty.
  if (!ws.HasPosted()) ws.UpdateAll();
  return any;
}

void TApplication::ProcessMessages() {
  // Bounded, so that a handler that keeps posting cannot hold the caller forever.
  for (int i = 0; i < 64 && ProcessPending(); ++i) {
  }
  // Paints once more even if the loop stopped after 64 passes with messages still posted.
  TWindowSystem::Get().UpdateAll();
}

void TApplication::HandleMessage() {
  if (ProcessPending()) return;
  TWindowSystem& ws = TWindowSystem::Get();
  // Blocks for up to 250 ms only when nothing was pending, nothing is posted and no termination
  // was requested; the second ProcessPending then handles whatever arrived.
  if (FBackend && !ws.HasPosted() && !FTerminated) FBackend->PumpEvents(ws, 250);
  ProcessPending();
}

void TApplication::Run() {
  if (!FBackend) Initialize();
  if (FMainForm) FMainForm->Show();
  while (!FTerminated) {
    // The loop also ends when there is no main form or it is hidden, as Close does.
    if (!FMainForm || !FMainForm->Visible()) break;
    HandleMessage();
  }
}

char SystemDecimalSeparator() {
  // The user's LC_NUMERIC, read without touching the process-wide C locale.
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  // A multi-byte radix string cannot fit in a char, so '.' is used then, as when the locale cannot
  // be opened.
  const char result = (radix && std::strlen(radix) == 1) ? radix[0] : '.';
  freelocale(loc);
  return result;
}

char DecimalSeparator() {
  return Application ? Application->DecimalSeparator() : SystemDecimalSeparator();
}

std::string ClipboardText() {
  // Empty before the application is initialized.
  return (Application && Application->Initialized()) ? Application->Backend().ClipboardText() : "";
}

void SetClipboardText(const std::string& text) {
  if (Application && Application->Initialized()) Application->Backend().SetClipboardText(text);
}

}  // namespace tk

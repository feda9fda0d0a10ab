#pragma once
/// \file
/// The application object: owns the backend and the window system's state (a TWindowContext:
/// window tables, queue, timers), the decimal separator and the class registry; creates forms and
/// runs the message loop. The font cache is process-wide (glyphs do not depend on the
/// application).

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tk/app/ResourceStream.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"
#include "tk/graphics/Icon.h"
#include "tk/platform/Backend.h"
#include "tk/window/Clipboard.h"
#include "tk/window/Control.h"
#include "tk/window/WindowContext.h"

namespace tk {

class TForm;

/// Something a program attaches to its application (an accessibility bridge): owned by it and
/// freed first, while the forms, the window system and the backend still exist.
class TApplicationService {
 public:
  virtual ~TApplicationService() = default;
};

/// Told about an exception that a handler raised during message processing.
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

/// The application object: owns the backend and the window system's state, the decimal separator
/// and the class registry; creates forms and runs the message loop. A program has one, the global
/// Application, made by TApplicationScope (or tk::testing::HeadlessApp in tests).
class TApplication : public TComponent {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TApplication(TComponent* owner = nullptr);
  ~TApplication() override;

  /// The class information of TApplication: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// Runs on the given backend, once only: CreateDefaultBackend() or CreateBackend(name) of
  /// tk/BackendFactory.h (tk::backends, which brings SDL2) for a program, a THeadlessBackend for
  /// tests and headless tools (tk::toolkit alone).
  void Initialize(std::unique_ptr<TBackend> backend);
  /// Whether Initialize has run.
  bool Initialized() const { return FBackend != nullptr; }
  /// The backend given to Initialize; throws EWindowError before it.
  TBackend& Backend();
  /// The window system's state on the backend; throws EWindowError before Initialize.
  TWindowContext& WindowContext();

  /// Creates a form owned by the application and reads its stored description, the resource
  /// named after its class ("TFORM1" for TForm1), when the program has one. The first form
  /// created becomes the main form. A description that does not read frees the form, leaves
  /// `reference` null and throws EReadError.
  template <class T>
  void CreateForm(T*& reference) {
    reference = nullptr;
    T* form = new T(this);
    try {
      InitInheritedComponent(*form);
    } catch (...) {
      delete form;
      throw;
    }
    reference = form;
    if (FMainForm == nullptr) SetMainForm(form);
  }
  /// The form whose closing ends Run: the first form CreateForm made, unless set otherwise.
  TForm* MainForm() const { return FMainForm; }
  /// Makes `form` the main form; the application also forgets it when the form is freed.
  void SetMainForm(TForm* form);

  /// Shows the main form and handles messages until the main form is hidden (closed) or Terminate
  /// is called; either way Terminated() is then true. Needs Initialize first.
  void Run();
  /// Handles the pending input and posted messages, then pending paints; never waits.
  void ProcessMessages();
  /// Handles what is pending, or waits for input and handles it.
  void HandleMessage();
  /// Asks Run to end after the message being handled.
  void Terminate() { FTerminated = true; }
  /// Shows a modal message box (tk/MessageDialog.h: MB_OK, MB_YESNOCANCEL | MB_ICONWARNING, ...)
  /// over the program's windows and returns the answer: IDOK, IDCANCEL, IDYES, ...
  std::int32_t MessageBox(const std::string& text, const std::string& caption,
                          std::uint32_t flags = 0);
  /// Whether Run has ended or Terminate was called.
  bool Terminated() const { return FTerminated; }

  /// The icon of the program's windows. Initialize takes it from the icon resource "MAINICON"
  /// when the program has one; setting it hands it to the backend.
  const TIconImage& Icon() const { return FIcon; }
  /// Sets the icon of the program's windows and hands it to the backend.
  void SetIcon(TIconImage icon);

  /// Whether one of the program's windows has the display's keyboard. OnActivate and
  /// OnDeactivate run when that changes.
  bool Active() const { return FContext && FContext->Active(); }
  /// Runs when one of the program's windows gets the display's keyboard after none had it.
  const TNotifyEvent& OnActivate() const { return FOnActivate; }
  /// Sets OnActivate.
  void SetOnActivate(TNotifyEvent e) { FOnActivate = std::move(e); }
  /// Runs when the keyboard goes to another program.
  const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
  /// Sets OnDeactivate.
  void SetOnDeactivate(TNotifyEvent e) { FOnDeactivate = std::move(e); }

  /// The program's title (empty by default); assistive technology names the application by it.
  const std::string& Title() const { return FTitle; }
  /// Sets Title.
  void SetTitle(const std::string& title) { FTitle = title; }

  /// Reports the exception being handled (call it from a catch block): OnException when set,
  /// else "Exception: <message>" on stderr. The message loop calls it for every exception that a
  /// handler raises, after it has released the capture and the pressed mouse state, and goes on.
  /// It never throws; an exception from OnException itself is reported on stderr.
  void HandleException(TObject* sender);
  /// The handler that HandleException calls instead of printing the exception; empty by default.
  const TExceptionEvent& OnException() const { return FOnException; }
  /// Sets OnException.
  void SetOnException(TExceptionEvent e) { FOnException = std::move(e); }

  /// Attaches a service that the application owns and frees before its forms and backend.
  void AddService(std::unique_ptr<TApplicationService> service);
  /// Frees the service now.
  void RemoveService(TApplicationService* service);
  /// The first service of the class T, or nullptr.
  template <class T>
  T* Service() const {
    for (const auto& s : FServices)
      if (auto* found = dynamic_cast<T*>(s.get())) return found;
    return nullptr;
  }

  /// Classes that form readers may create.
  TClassRegistry& Classes() { return FClasses; }

  /// The decimal separator used for numbers shown to the user: the user's LC_NUMERIC unless
  /// overridden (tests set it).
  char DecimalSeparator() const { return FDecimalSeparator; }
  /// Overrides the locale's separator for this application (tests fix it to '.').
  void SetDecimalSeparator(char separator) { FDecimalSeparator = separator; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool ProcessPending();
  std::unique_ptr<TBackend> FBackend;
  std::unique_ptr<TWindowContext> FContext;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::string FTitle;
  TClassRegistry FClasses;
  char FDecimalSeparator = '.';
  TIconImage FIcon;
  TExceptionEvent FOnException;
  TNotifyEvent FOnActivate;
  TNotifyEvent FOnDeactivate;
  std::vector<std::unique_ptr<TApplicationService>> FServices;
};

/// Registers the toolkit's classes that form descriptions may name (TForm, TPanel, TTrackBar);
/// every application starts with them.
void RegisterStockClasses(TClassRegistry& classes);

/// The application object of the program; created by the program (or tk::testing::HeadlessApp).
extern TApplication* Application;

/// The locale's decimal separator: the application's setting, or the user's LC_NUMERIC when no
/// application exists. Multi-byte separators fall back to '.'.
char DecimalSeparator();
/// The decimal separator of the user's LC_NUMERIC, read without touching the process's C locale;
/// '.' when it is not a single byte.
char SystemDecimalSeparator();

}  // namespace tk

#pragma once
// The application object: picks the backend, creates forms, runs the message loop.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tk/Backend.h"
#include "tk/ClassInfo.h"
#include "tk/Component.h"

namespace tk {

class TForm;

// Told about an exception that a handler raised during message processing.
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner = nullptr);
  ~TApplication() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Picks the backend from TK_BACKEND (see CreateDefaultBackend).
  void Initialize();
  // Uses the given backend; for tests and programs that choose their own.
  void Initialize(std::unique_ptr<TBackend> backend);
  bool Initialized() const { return FBackend != nullptr; }
  TBackend& Backend();

  // Creates a form owned by the application; the first form created becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    if (FMainForm == nullptr) FMainForm = reference;
  }
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* form) { FMainForm = form; }

  // Shows the main form and handles messages until the main form closes or Terminate is called.
  void Run();
  // Handles the pending input and posted messages, then pending paints; never waits.
  void ProcessMessages();
  // Handles what is pending, or waits for input and handles it.
  void HandleMessage();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title) { FTitle = title; }

  // Reports the exception being handled (call it from a catch block): OnException when set,
  // else "Exception: <message>" on stderr. The message loop calls it for every exception that a
  // handler raises, after it has released the capture and the pressed mouse state, and goes on.
  // It never throws; an exception from OnException itself is reported on stderr.
  void HandleException(TObject* sender);
  const TExceptionEvent& OnException() const { return FOnException; }
  void SetOnException(TExceptionEvent e) { FOnException = std::move(e); }

  // Classes that form readers may create.
  TClassRegistry& Classes() { return FClasses; }

  // The decimal separator used for numbers shown to the user: the user's LC_NUMERIC unless
  // overridden (tests set it).
  char DecimalSeparator() const { return FDecimalSeparator; }
  void SetDecimalSeparator(char separator) { FDecimalSeparator = separator; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool ProcessPending();
  std::unique_ptr<TBackend> FBackend;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::string FTitle;
  TClassRegistry FClasses;
  char FDecimalSeparator = '.';
  TExceptionEvent FOnException;
};

// The application object of the program; created by the program (or tk::testing::HeadlessApp).
extern TApplication* Application;

// The locale's decimal separator: the application's setting, or the user's LC_NUMERIC when no
// application exists. Multi-byte separators fall back to '.'.
char DecimalSeparator();
char SystemDecimalSeparator();

// The clipboard of the application's backend (empty without an application).
std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace tk

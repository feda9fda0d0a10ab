#pragma once
/// \file
/// TApplicationScope: the program's application object for the length of a scope. It creates the
/// global `Application` and frees it, with the forms it owns, when the scope ends, also when an
/// exception leaves it:
///
///   int main() {
///     tk::TApplicationScope app;
///     tk::Application->Initialize(tk::CreateDefaultBackend());
///     tk::Application->CreateForm(Form1);
///     tk::Application->Run();
///   }
///
/// There is one application at a time: a second scope while one exists throws EWindowError.

namespace tk {

/// Creates the global Application and frees it, with its forms, when the scope ends (see the file
/// description above for a whole main).
class TApplicationScope {
 public:
  /// Creates the global Application; throws EWindowError when one exists already.
  TApplicationScope();
  /// Frees the Application with its forms and sets the global back to nullptr.
  ~TApplicationScope();
  TApplicationScope(const TApplicationScope&) = delete;
  TApplicationScope& operator=(const TApplicationScope&) = delete;
};

}  // namespace tk

#pragma once
/// \file
/// The toolkit's exception classes and its error policy. Messages are the texts a user of the
/// toolkit sees.
///
/// Error policy:
/// - Misuse and failures that a caller can act on throw, with a message that says what was wrong:
///   bad component structure (EComponentError), a window operation without an application or on a
///   control that cannot take it (EWindowError), unreadable streams and form descriptions
///   (EStreamError, EReadError, with the offset or line), failed conversions (EConvertError),
///   failed checked casts (EInvalidCast).
/// - Queries that can miss return a value that says so, not an exception: nullptr (FindControl,
///   FindComponent, GetCaptureControl), false (PostMessage and SetTimer to a window that does not
///   exist, KillTimer), an empty value (GetScreenSize, ClipboardText without an application).
/// - What only makes sense with a running application is silently a no-op without one:
///   Invalidate, Update, Repaint, SetClipboardText, TTimer::Start, UpdateAllWindows.
/// - A control has an application when its top-level window's handle was made under one that
///   still runs (controls reach the window system through their top-level window, not a global):
///   on a form never shown, or one that outlived its application, the no-ops above stay no-ops
///   and hiding, disabling and freeing touch no window state, while the calls that need one
///   (SetFocus, SetMouseCapture, BeginDrag) throw EWindowError.
/// - An exception that a handler raises while messages are processed (input, posted messages,
///   timers, paints) never leaves the message loop: the loop undoes the interrupted gesture and
///   reports it to TApplication::OnException, else with ReportExceptionToStderr below, and goes on.

#include <exception>
#include <stdexcept>
#include <string>

namespace tk {

/// The one place that writes the "Exception: <message>" report on stderr ("Exception: Unknown
/// exception" for an exception that is not a std::exception).
void ReportExceptionToStderr(const std::exception_ptr& error);

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A failed checked conversion between classes ("as" cast).
class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};

/// A text that does not convert to a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

/// Misuse of the component model: duplicate names, bad owners and the like.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

/// Window system failures: no display, no handle can be created.
class EWindowError : public Exception {
 public:
  using Exception::Exception;
};

/// A stream that cannot be read, written or opened ("Stream read error").
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

/// A form description that cannot be read: the message says what was wrong, in which component
/// and where (byte offset, or line and column of a text form).
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

/// A resource the program does not have.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace tk

#pragma once
// The toolkit's exception classes. Messages are the texts a user of the toolkit sees.

#include <stdexcept>
#include <string>

namespace tk {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed checked conversion between classes ("as" cast).
class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};

// A text that does not convert to a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Misuse of the component model: duplicate names, bad owners and the like.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// Window system failures: no display, no handle can be created.
class EWindowError : public Exception {
 public:
  using Exception::Exception;
};

// A stream that cannot be read, written or opened ("Stream read error").
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// A form description that cannot be read: the message says what was wrong, in which component
// and where (byte offset, or line and column of a text form).
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A resource the program does not have.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace tk

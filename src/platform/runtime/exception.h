#pragma once

#include <exception>
#include <string>
#include <utility>

/// Root of our exceptions.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }

  /// Virtual, so that another module may call it: the module that made the object does the work.
  virtual void SetMessage(const char* message);

 private:
  std::string message_;
};

/// Ends an operation silently: it is neither shown nor reported.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

class EAssertionFailed : public Exception {
 public:
  EAssertionFailed(const std::string& text, const char* source, unsigned line);
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

/// A file could not be opened, read or written.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

/// Stored data ended early or is not what it should be.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

/// Checks an invariant, in every build. `source` is the name that the failure gives for the code.
[[gnu::always_inline]] inline void Assert(bool condition, const char* text, const char* source,
                                          unsigned line = __builtin_LINE()) {
  if (!condition) throw EAssertionFailed(text, source, line);
}

/// In a catch block: the message of the exception being handled, whatever its type.
std::string CurrentExceptionMessage();

/// In a catch block: whether the exception being handled is a `Class`.
template <typename Class>
bool CurrentExceptionIs() {
  try {
    throw;
  } catch (const Class&) {
    return true;
  } catch (...) {
    return false;
  }
}

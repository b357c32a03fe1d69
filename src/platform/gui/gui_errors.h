#pragma once

#include "platform/runtime/exception.h"

/// The system has no room for another window, bitmap or device context.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

/// The printer could not be used.
class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

/// The clipboard could not be opened or filled.
class EClipboardException : public Exception {
 public:
  using Exception::Exception;
};

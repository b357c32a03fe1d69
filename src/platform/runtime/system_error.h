#pragma once

#include <windows.h>

#include <string>

#include "platform/runtime/exception.h"

/// The system's text for an error code, without its closing full stop and line break.
std::string SysErrorMessage(DWORD code);

/// A Win32 call failed. The message is `action`, a colon and the system's text.
class EOSError : public Exception {
 public:
  explicit EOSError(const char* action, DWORD code = GetLastError());
};

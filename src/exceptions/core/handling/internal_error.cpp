#include "exceptions/core/handling/internal_error.h"

#include <windows.h>

#include "platform/runtime/files.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

void ReportInternalError(const std::string& text) {
  const std::string line = "Internal error: " + text + kCrLf;
  OutputDebugStringA(line.c_str());
  if (IsConsole()) {
    try {
      WriteAll(GetStdHandle(STD_ERROR_HANDLE), line);
    } catch (...) {  // no one is left to tell
    }
  }
}

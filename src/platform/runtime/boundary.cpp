#include "platform/runtime/boundary.h"

#include <string>

#include "platform/runtime/exception.h"
#include "platform/runtime/fault_frame.h"
#include "platform/runtime/files.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/module.h"
#include "platform/runtime/raise.h"
#include "platform/runtime/text.h"

[[gnu::noipa]] bool RunGuarded(FunctionRef<void()> body, FunctionRef<void()> on_exception) {
  try {
    TranslateFaults(body);
    return true;
  } catch (...) {
    try {
      TranslateFaults(on_exception);
    } catch (...) {  // there is no one left to tell
    }
    return false;
  }
}

[[gnu::noipa]] HRESULT SafeCall(FunctionRef<void()> body) {
  try {
    TranslateFaults(body);
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

[[gnu::noipa]] bool RunOutermost(FunctionRef<void()> body) {
  try {
    TranslateFaults(body);
    return true;
  } catch (...) {
    ShowCurrentAsUnhandled();
    return false;
  }
}

void ShowUnhandled(void* object, const void* address, const char* message) {
  if (ExceptProc && ExceptProc(object, address)) return;
  if (IsConsole()) {
    WriteAll(GetStdHandle(STD_ERROR_HANDLE), std::string(message) + kCrLf);
  } else {
    MessageBoxA(nullptr, message, "Application Error", MB_ICONERROR | MB_TASKMODAL);
  }
}

void ShowCurrentAsUnhandled() {
  if (!CurrentExceptionIs<EAbort>()) {
    ShowUnhandled(ExceptObject(), ExceptAddr(), CurrentExceptionMessage().c_str());
  }
}

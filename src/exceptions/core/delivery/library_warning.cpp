#include "exceptions/core/delivery/library_warning.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <exception>
#include <mutex>

#include "exceptions/core/util/last_raise.h"
#include "exceptions/core/util/step_retries.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/text.h"

namespace {

constexpr UINT kWarningBoxFlags =
    MB_SERVICE_NOTIFICATION | MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR;
constexpr char kWarningBoxCaption[] = "Error.";

constexpr std::array<const char*, 9> kCodeNames = {
    "oeNone",           "oeShowError",       "oeLogError",
    "oeEmailMAPIError", "oeEmailShellError", "oeEmailSMTPError",
    "oeWebHTTPError",   "oeWebHTTPSError",   "oeWebFTPError"};

TCriticalSection& WarningLock() {
  static TCriticalSection lock;
  return lock;
}

LibraryWarning& Stored() {
  static LibraryWarning warning;
  return warning;
}

std::atomic<int> open_send_dialogs = 0;

bool IsSendingCode(TOstrelLogErrorCode code) {
  return code >= TOstrelLogErrorCode::oeEmailSMTPError &&
         code <= TOstrelLogErrorCode::oeWebFTPError;
}

}  // namespace

const char* ErrorCodeName(TOstrelLogErrorCode code) {
  const auto index = static_cast<size_t>(code);
  return index < kCodeNames.size() ? kCodeNames[index] : "oeNone";
}

void LogLibraryWarning(TOstrelLogErrorCode code, std::string_view message) {
  {
    std::scoped_lock lock(WarningLock());
    Stored() = {code, std::string(message)};
  }
  const std::string line =
      Format("[WARNING] - Code: %s - Address: %s - Message: \"%.*s\"", ErrorCodeName(code),
             IntToHex(reinterpret_cast<std::uintptr_t>(LastKnownRaise().address), 8).c_str(),
             static_cast<int>(message.size()), message.data());
  OutputDebugStringA(line.c_str());
  if (open_send_dialogs > 0 && IsSendingCode(code)) {
    MessageBoxA(nullptr, std::string(message).c_str(), kWarningBoxCaption, kWarningBoxFlags);
  }
}

void WarnFromException(TOstrelLogErrorCode code, std::string_view where) {
  try {
    throw;
  } catch (const Exception& error) {
    LogLibraryWarning(code, Format("[%.*s] %s", static_cast<int>(where.size()), where.data(),
                                   error.Message().c_str()));
  } catch (...) {
    LogLibraryWarning(
        code, Format("General '%.*s' error.", static_cast<int>(where.size()), where.data()));
  }
}

void WarnThatRetriesAreSpent() {
  const LibraryWarning last = LastWarning();
  LogLibraryWarning(last.code, last.message + RetriesSpentText());
}

void ClearLastWarning() {
  std::scoped_lock lock(WarningLock());
  Stored() = {};
}

LibraryWarning LastWarning() {
  std::scoped_lock lock(WarningLock());
  return Stored();
}

void NoteSendDialogOpened() {
  ++open_send_dialogs;
}

void NoteSendDialogClosed() {
  --open_send_dialogs;
}

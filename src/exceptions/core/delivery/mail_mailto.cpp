#include <windows.h>

#include <string>

#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/mail_ways.h"
#include "exceptions/core/delivery/mailto_command.h"
#include "exceptions/core/util/process_windows.h"
#include "exceptions/support/common/registry_text.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/system_error.h"

namespace {

constexpr char kMailtoCommandKey[] = "\\mailto\\shell\\open\\command";
constexpr DWORD kInputIdleWaitMs = 10000;
constexpr DWORD kSettleMs = 2000;
constexpr size_t kExpandedLimit = 2048;

void BringMailWindowToFront(DWORD process_id) {
  if (HWND window = FindProcessWindow(process_id)) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

}  // namespace

std::string ExpandEnvironment(const std::string& text) {
  std::string expanded(kExpandedLimit + 1, '\0');
  const DWORD length =
      ExpandEnvironmentStringsA(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
  if (length == 0 || length > expanded.size()) return text;
  expanded.resize(length - 1);
  return expanded;
}

bool SendByMailto(const std::string& recipients, const std::string& subject,
                  const std::string& body, DWORD wait_ms) {
  const std::string command =
      ExpandEnvironment(ReadRegistryText(HKEY_CLASSES_ROOT, kMailtoCommandKey, ""));
  std::optional<std::string> line = MailtoCommandLine(command, recipients, subject, body);
  if (!line) {
    LogLibraryWarning(TOstrelLogErrorCode::oeEmailShellError,
                      "The recipients do not fit the mail program's command line.");
    return false;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line->data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &process)) {
    LogLibraryWarning(TOstrelLogErrorCode::oeEmailShellError, SysErrorMessage(GetLastError()));
    return false;
  }
  const UniqueHandle process_handle(process.hProcess);
  const UniqueHandle thread_handle(process.hThread);
  WaitForInputIdle(process.hProcess, kInputIdleWaitMs);
  if (WaitForSingleObject(process.hProcess, kSettleMs) == WAIT_TIMEOUT) {
    BringMailWindowToFront(process.dwProcessId);
  }
  // A mail program that stays open has the message; the report does not wait for it to close.
  const DWORD waited = WaitForSingleObject(process.hProcess, wait_ms);
  if (waited == WAIT_TIMEOUT) return true;
  DWORD exit_code = 0;
  return waited == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &exit_code);
}

#include "logclient/server_link.h"

#include "logclient/channel.h"
#include "platform/runtime/files.h"

HWND FindServerWindow() {
  return FindWindowA(kServerClassName, kServerTitle);
}

std::string ServerCommandLine(const std::string& log_path) {
  if (!log_path.starts_with('"') && FileExists(log_path)) return '"' + log_path + '"';
  return log_path;
}

UniqueHandle StartServer(const std::string& command_line) {
  std::string writable = command_line;  // CreateProcessA may write to it
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, HIGH_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &started)) {
    return {};
  }
  CloseHandle(started.hThread);
  return UniqueHandle(started.hProcess);
}

void WaitUntilIdle(HANDLE process, DWORD wait_ms) {
  // A GUI program's windows exist once its message loop first waits.
  if (WaitForInputIdle(process, wait_ms) == WAIT_FAILED) Sleep(wait_ms);
}

void ProcessPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the caller's own loop
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

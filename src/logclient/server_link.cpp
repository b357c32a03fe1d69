#include "logclient/server_link.h"

#include <algorithm>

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

HWND WaitForServerWindow(HANDLE process, DWORD wait_ms) {
  constexpr DWORD kLookEveryMs = 20;
  const DWORD start = GetTickCount();
  // A server answers lines once its start-up is over, which is when it first waits for input,
  // unless it shows a box before that; its window may come later still.
  WaitForInputIdle(process, wait_ms);
  for (;;) {
    if (const HWND server = FindServerWindow()) return server;
    const DWORD waited = GetTickCount() - start;
    if (waited >= wait_ms) return nullptr;
    if (WaitForSingleObject(process, std::min(kLookEveryMs, wait_ms - waited)) == WAIT_OBJECT_0) {
      return FindServerWindow();
    }
  }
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

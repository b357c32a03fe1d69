#include "exceptions/core/util/restart.h"

#include <windows.h>

#include <array>
#include <string>

namespace {

std::string restart_folder;

void StartAgain() {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  std::string command_line = GetCommandLineA();
  PROCESS_INFORMATION started{};
  if (CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE,
                     CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS, nullptr,
                     restart_folder.empty() ? nullptr : restart_folder.c_str(), &startup,
                     &started)) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
}

}  // namespace

void RememberRestartFolder() {
  std::array<char, MAX_PATH> buffer{};
  const DWORD length = GetCurrentDirectoryA(buffer.size(), buffer.data());
  restart_folder.assign(buffer.data(), length < buffer.size() ? length : 0);
}

void RestartProcess(bool restart) {
  if (restart) StartAgain();
  TerminateProcess(GetCurrentProcess(), 1);
  ExitProcess(1);  // not reached; TerminateProcess does not return for the own process
}

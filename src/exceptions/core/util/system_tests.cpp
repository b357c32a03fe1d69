#include "exceptions/core/util/system_tests.h"

#include <array>

#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"

namespace {

constexpr DWORD kStillActive = 259;
constexpr DWORD kTempPathCapacity = 260;
constexpr UINT kWindowsFolderCapacity = 256;

/// GetHandleInformation exists on the NT family only.
bool AnswersInformation(HANDLE handle) {
  const auto query = FindExport<decltype(GetHandleInformation)>(GetModuleHandleA("kernel32.dll"),
                                                                "GetHandleInformation");
  DWORD flags = 0;
  return query && query(handle, &flags);
}

bool CanBeDuplicated(HANDLE handle) {
  HANDLE copy = nullptr;
  const HANDLE process = GetCurrentProcess();
  if (!DuplicateHandle(process, handle, process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return false;
  }
  CloseHandle(copy);
  return true;
}

}  // namespace

bool HandleIsValid(HANDLE handle) {
  return AnswersInformation(handle) || CanBeDuplicated(handle);
}

bool IsThreadRunning(HANDLE thread) {
  if (!HandleIsValid(thread)) return false;
  DWORD exit_code = 0;
  return !GetExitCodeThread(thread, &exit_code) || exit_code == kStillActive;
}

const void* CurrentStackTop() {
  const void* top;
  asm("movl %%fs:4, %0" : "=r"(top));
  return top;
}

const void* CurrentStackLimit() {
  const void* limit;
  asm("movl %%fs:8, %0" : "=r"(limit));
  return limit;
}

bool DebuggerPresent() {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (const auto present = FindExport<decltype(IsDebuggerPresent)>(kernel, "IsDebuggerPresent")) {
    return present() != FALSE;
  }
  // Systems without the test load kernel32 above the stub that a debugger puts in its place.
  return reinterpret_cast<const char*>(kernel) >
         reinterpret_cast<const char*>(GetProcAddress(kernel, "GetProcAddress"));
}

std::string TempFolder() {
  std::array<char, kTempPathCapacity> buffer{};
  const DWORD length = GetTempPathA(buffer.size(), buffer.data());
  return length < buffer.size() ? std::string(buffer.data(), length) : std::string();
}

std::string WindowsFolder() {
  std::array<char, kWindowsFolderCapacity> buffer{};
  const UINT length = GetWindowsDirectoryA(buffer.data(), buffer.size());
  return length < buffer.size() ? std::string(buffer.data(), length) : std::string();
}

#include "exceptions/core/util/process_windows.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/function_ref.h"

namespace {

std::vector<HWND> window_snapshot;

bool HasExStyle(HWND window, LONG style) {
  return (GetWindowLongA(window, GWL_EXSTYLE) & style) != 0;
}

bool IsRealOwner(HWND owner) {
  return owner != nullptr && owner != GetDesktopWindow();
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM visitor) {
  return (*reinterpret_cast<FunctionRef<bool(HWND)>*>(visitor))(window);
}

/// `visit` answers whether to go on; it must not throw.
void ForEachTopLevelWindow(FunctionRef<bool(HWND)> visit) {
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&visit));
}

}  // namespace

bool IsTaskbarWindow(HWND window) {
  if (!IsWindowVisible(window)) return false;
  auto owner = reinterpret_cast<HWND>(GetWindowLongA(window, GWL_HWNDPARENT));
  if (IsRealOwner(owner) && HasExStyle(owner, WS_EX_TOOLWINDOW)) {
    owner = reinterpret_cast<HWND>(GetWindowLongA(owner, GWL_HWNDPARENT));
  }
  if (IsRealOwner(owner)) return false;
  return !HasExStyle(window, WS_EX_TOOLWINDOW) || HasExStyle(window, WS_EX_APPWINDOW);
}

HWND FindProcessWindow(DWORD process_id) {
  HWND found = nullptr;
  ForEachTopLevelWindow([&](HWND window) {
    DWORD owner_process = 0;
    GetWindowThreadProcessId(window, &owner_process);
    if (owner_process == process_id && IsTaskbarWindow(window)) found = window;
    return found == nullptr;
  });
  return found;
}

bool BelongsToOwnProcess(HWND window) {
  DWORD process = 0;
  return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

void TakeWindowSnapshot() {
  window_snapshot.clear();
  ForEachTopLevelWindow([](HWND window) {
    if (BelongsToOwnProcess(window)) window_snapshot.push_back(window);
    return true;
  });
}

bool IsNewWindow(HWND window) {
  return std::ranges::find(window_snapshot, window) == window_snapshot.end();
}

void BringProgramToFront() {
  const HWND window = FindProcessWindow(GetCurrentProcessId());
  if (!window) return;
  if (IsIconic(window)) {
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
  } else if (const HWND popup = GetLastActivePopup(window); popup != GetForegroundWindow()) {
    SetForegroundWindow(popup);
  }
}

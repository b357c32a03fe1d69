#include "shared/zr_util.h"

#include "platform/gui/control.h"
#include "platform/gui/screen_cursor.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"
#include "platform/runtime/units.h"

namespace {

constexpr char kErrorBoxCaption[] = "Kelmar";
constexpr int kDesignTimeExitCode = 123;

/// Raises the box above all windows as it appears: not every system honours MB_TOPMOST.
LRESULT CALLBACK RaiseBox(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE) {
    SetWindowPos(reinterpret_cast<HWND>(wparam), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

int ShowTopMostBox(const std::string& text) {
  const HHOOK hook = SetWindowsHookExA(WH_CBT, RaiseBox, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxA(nullptr, text.c_str(), kErrorBoxCaption, MB_OKCANCEL | MB_TOPMOST);
  if (hook) UnhookWindowsHookEx(hook);
  return answer;
}

}  // namespace

bool IsDesigning() {
  return DesignHost != nullptr;
}

void ErrorBox(const std::string& text) {
  const std::string shown = IsDesigning() ? "$" + text : text;
  if (ShowTopMostBox(shown) != IDCANCEL) return;
  if (IsDesigning()) ExitProcess(kDesignTimeExitCode);
  Halt(EXIT_SUCCESS);  // from a stop step, this goes on with the units still running
}

void DebugOut(const std::string& routine, const std::string& message) {
  OutputDebugStringA(DebugLine(routine, message).c_str());
}

std::string RectToStr(const RECT& rect) {
  return Format("ltRB=(%4ld,%4ld,%4ld,%4ld)", rect.left, rect.top, rect.right, rect.bottom);
}

int RestoreCursor(const std::string& caller, bool force) {
  DebugOut(std::string(IMax(ClockCnt, 0), '=') + caller,
           "ClockCnt=" + IntToShortStr(ClockCnt) + (force ? " *** FORCE ***" : ""));
  ClockCnt = force ? 0 : ClockCnt - 1;
  if (ClockCnt <= 0) SetScreenCursor(TCursor::Default);
  ClockCnt = IMax(ClockCnt, 0);
  return ClockCnt;
}

std::string ExeDir() {
  std::string folder = ExtractFileDir(ModuleFileName());
  DebugOut("ZrUtil.ExeDir", "Result=" + folder);
  return folder;
}

bool IsWin9x() {
  const OSVERSIONINFOA version = WindowsVersion();
  return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && version.dwMajorVersion <= 4;
}

void SetTopMost(HWND window, bool on) {
  SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Beep() {
  MessageBeep(0);
}

RECT ClientRectToScreen(const RECT& rect, TWinControl* control) {
  if (!control || !control->HandleAllocated()) return {0, 0, 0, 0};
  RECT screen = rect;
  MapWindowPoints(control->Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&screen), 2);
  return screen;
}

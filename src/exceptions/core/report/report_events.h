#pragma once

// Where the report's log write tells the program's handlers what it does. The library's events
// fill these at start-up; while they are empty the steps run without asking anyone.

#include <string_view>

/// The action codes of the log write.
namespace ReportAction {
inline constexpr int kBeforeLogWrite = 2;
inline constexpr int kAfterLogWrite = 3;
}  // namespace ReportAction

/// Before and after a step; a handler may clear `proceed` to skip the step.
inline void (*ActionNotifyProc)(int action, bool& proceed) = nullptr;

/// After a failed step; a handler may set `retry` to run it once more.
inline void (*ErrorNotifyProc)(int action, bool& retry) = nullptr;

/// A failure of an output, kept as the library's last warning: the step's name and the message.
inline void (*LogWarningProc)(std::string_view context, std::string_view message) = nullptr;

/// Forgets the last warning: a retry that succeeds takes back the warning of its failed try.
inline void (*ClearWarningProc)() = nullptr;

inline void NotifyAction(int action, bool& proceed) {
  if (ActionNotifyProc) ActionNotifyProc(action, proceed);
}
inline void NotifyError(int action, bool& retry) {
  if (ErrorNotifyProc) ErrorNotifyProc(action, retry);
}
inline void LogWarning(std::string_view context, std::string_view message) {
  if (LogWarningProc) LogWarningProc(context, message);
}
inline void ClearWarning() {
  if (ClearWarningProc) ClearWarningProc();
}

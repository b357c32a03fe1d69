#include "logger/log_server.h"

#include <exception>

#include "logclient/log_record.h"
#include "logger/debug_text.h"
#include "logger/line_command.h"
#include "logger/line_layout.h"
#include "logger/server_settings.h"
#include "logger/settings.h"
#include "logger/status_panels.h"
#include "platform/runtime/exception.h"
#include "shared/zr_regs.h"
#include "shared/zr_util.h"

namespace {

constexpr char kLogFileName[] = "LogFile.TXT";
constexpr int kPrintMargin = 5;
/// Windows 9x edit controls hold little more: there the window is emptied beyond it.
constexpr int kMostCharsOnWindows9x = 30000;

}  // namespace

std::string DefaultLogFileName() {
  return ExeDir() + '\\' + kLogFileName;
}

LogServer::LogServer(LogView& view) : view_(view), log_file_(DefaultLogFileName()) {}

TServerState LogServer::Receive(const COPYDATASTRUCT* data) {
  IncCounter(static_cast<int>(CounterKind::Received));
  if (state_ == TServerState::Suspended) {
    IncCounter(static_cast<int>(CounterKind::SkippedWhileSuspended));
  } else if (data && data->cbData > 0 && data->lpData) {
    ShowLine(ReadLogRecord(data->lpData, data->cbData));
    SetState(TServerState::Active);
  } else {
    ErrorBox("ZrSrvr.WmCopyData: Received a nil msg");
  }
  return state_;
}

void LogServer::ShowLine(const std::string& line) {
  DebugInput();
  if (const auto command = CommandOf(line); command && IsClearCommand(*command)) Clear();

  if (log_to_screen_) {
    IncCounter(static_cast<int>(CounterKind::Shown));
    if (IsWin9x() && view_.CharCount() > kMostCharsOnWindows9x) ClearOnWindows9x();
    view_.AddLine(expand_tabs_ ? ExpandLine(line, 0, screen_tab_width_) : line);
    ShowCharCount();
  }
  if (log_to_file_) FileLine(line);
}

void LogServer::MyLog(std::string_view routine, std::string_view message) {
  IncCounter(static_cast<int>(CounterKind::OwnLine));
  ShowLine("|" + std::string(routine) + '\t' + std::string(message));
}

void LogServer::Clear() {
  view_.ClearLines();
  counters_.ResetForClear();
  for (const CounterKind kind : {CounterKind::Shown, CounterKind::Filed, CounterKind::OwnLine,
                                 CounterKind::SkippedWhileSuspended}) {
    view_.ShowPanel(TCounters::PanelOf(kind), "");
  }
  ShowCharCount();
}

void LogServer::Write() {
  int written = 0;
  std::exception_ptr failure;
  try {
    if (!log_file_.IsOpen()) OpenLogFile();
    const std::vector<std::string> lines = view_.Lines();
    for (const std::string& line : lines) {
      log_file_.Append(LayOutShownLine(line, 0, print_width_));
      ++written;
    }
    log_file_.Close();
    view_.ClearLines();
  } catch (...) {
    failure = std::current_exception();
  }
  MyLog("ZrSrvr.bWrite", "Wrote " + std::to_string(written) + " lines to " + log_file_.Path());
  if (failure) std::rethrow_exception(failure);
}

void LogServer::Print(FunctionRef<void(const std::vector<std::string>& lines)> print_job) {
  std::vector<std::string> lines = view_.Lines();
  for (std::string& line : lines) line = LayOutShownLine(line, kPrintMargin, print_width_);
  std::size_t printed = 0;
  std::exception_ptr failure;
  try {
    print_job(lines);
    printed = lines.size();
    view_.ClearLines();
  } catch (...) {
    failure = std::current_exception();
  }
  MyLog("ZrSrvr.bWrite", "Printed " + std::to_string(printed) + " lines");
  if (failure) std::rethrow_exception(failure);
}

void LogServer::DebugInput() {
  const std::string typed = view_.TakeDebugInput();
  if (typed.empty()) return;
  const std::string text = DebugInputText(typed);
  if (text.empty()) return;

  MyLog("=-=", "");
  if (text.starts_with('?')) {
    ApplyServerParameter(text);
    MyLog("=-= Parm=", text);
  } else {
    MyLog("=-=", text);
  }
  MyLog("=-=", "");
}

void LogServer::SetState(TServerState state) {
  if (state == state_) return;
  state_ = state;
  view_.ShowState(state);
}

void LogServer::IncCounter(int kind) {
  if (const auto panel = counters_.Increment(kind)) {
    view_.ShowPanel(*panel, IntToShortStr(counters_.Value(static_cast<CounterKind>(kind))));
  }
}

void LogServer::SetLogToScreen(bool on) {
  if (on == log_to_screen_) return;
  log_to_screen_ = on;
  PutRegBoolean(kLoggerKey, kSettingLogToScreen, on);
}

void LogServer::SetLogToFile(bool on) {
  if (!on) log_file_.Close();
  if (on == log_to_file_) return;
  log_to_file_ = on;
  PutRegBoolean(kLoggerKey, kSettingLogToFile, on);
}

void LogServer::ReadSwitches() {
  log_to_file_ = GetRegBoolean(kLoggerKey, kSettingLogToFile, false);
  log_to_screen_ = GetRegBoolean(kLoggerKey, kSettingLogToScreen, true);
}

void LogServer::ClearOnWindows9x() {
  view_.ClearLines();
  ++clear_count_;
  MyLog("ZrSrvr.ShowLine", "*** ClearNbr=" + std::to_string(clear_count_));
}

void LogServer::FileLine(std::string_view line) {
  try {
    IncCounter(static_cast<int>(CounterKind::Filed));
    if (!log_file_.IsOpen()) OpenLogFile();
    log_file_.Append(ExpandLine(line, 0, print_width_));
  } catch (...) {
    ErrorBox("ZrSrvr: Cannot write to LogFile=" + log_file_.Path());
    throw;
  }
}

void LogServer::OpenLogFile() {
  try {
    log_file_.Open();
  } catch (...) {
    ErrorBox("Msg=" + CurrentExceptionMessage());
  }
}

void LogServer::ShowCharCount() {
  view_.ShowPanel(kCharCountPanel, IntToShortStr(view_.CharCount()));
}

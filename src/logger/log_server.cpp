#include "logger/log_server.h"

#include <algorithm>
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
/// What the window shows for a NUL in a line, which would otherwise end the line there.
constexpr char kNulMark = '\xA4';
constexpr char kFullPanelText[] = "Full";
constexpr char kEmptyPanelText[] = " ";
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
    if (IsWin9x() && view_.Lines().CharCount() > kMostCharsOnWindows9x) ClearOnWindows9x();
    ShowOnScreen(line);
  }
  if (log_to_file_) FileLine(line);
}

void LogServer::ShowOnScreen(const std::string& line) {
  std::string shown = line;
  std::ranges::replace(shown, '\0', kNulMark);
  const int tab_width = expand_tabs_ ? screen_tab_width_ : 0;
  if (view_.AddLine(shown, tab_width)) {
    IncCounter(static_cast<int>(CounterKind::Shown));
    ShowCharCount();
  } else if (!window_full_) {
    TellWindowFull(tab_width);
  }
}

void LogServer::TellWindowFull(int tab_width) {
  window_full_ = true;
  const std::string notice =
      "|ZrSrvr.ShowLine\t*** The window is full at " + std::to_string(view_.Lines().CharCount()) +
      " characters: further lines are not shown until Clear, Write or Print empties it";
  IncCounter(static_cast<int>(CounterKind::OwnLine));
  if (view_.AddNotice(notice, tab_width)) IncCounter(static_cast<int>(CounterKind::Shown));
  ShowCharCount();
  view_.ShowPanel(kNoticePanel, kFullPanelText);
  if (log_to_file_) FileLine(notice);
}

void LogServer::MyLog(std::string_view routine, std::string_view message) {
  IncCounter(static_cast<int>(CounterKind::OwnLine));
  ShowLine("|" + std::string(routine) + '\t' + std::string(message));
}

void LogServer::Clear() {
  EmptyWindow();
  counters_.ResetForClear();
  for (const CounterKind kind : {CounterKind::Shown, CounterKind::Filed, CounterKind::OwnLine,
                                 CounterKind::SkippedWhileSuspended}) {
    view_.ShowPanel(TCounters::PanelOf(kind), "");
  }
  ShowCharCount();
}

void LogServer::EmptyWindow() {
  view_.ClearLines();
  if (window_full_) view_.ShowPanel(kNoticePanel, kEmptyPanelText);
  window_full_ = false;
}

void LogServer::Write() {
  int written = 0;
  std::exception_ptr failure;
  try {
    if (!log_file_.IsOpen()) OpenLogFile();
    const LogLines& lines = view_.Lines();
    for (; written < lines.Count(); ++written) {
      log_file_.Append(ExpandLine(lines.Raw(written), 0, print_width_));
    }
    log_file_.Close();
    EmptyWindow();
  } catch (...) {
    failure = std::current_exception();
  }
  MyLog("ZrSrvr.bWrite", "Wrote " + std::to_string(written) + " lines to " + log_file_.Path());
  if (failure) std::rethrow_exception(failure);
}

void LogServer::Print(PrintJob print_job) {
  const LogLines& lines = view_.Lines();
  const int count = lines.Count();
  int printed = 0;
  std::exception_ptr failure;
  try {
    print_job(count,
              [&](int index) { return ExpandLine(lines.Raw(index), kPrintMargin, print_width_); });
    printed = count;
    EmptyWindow();
  } catch (...) {
    failure = std::current_exception();
  }
  MyLog("ZrSrvr.bPrint", "Printed " + std::to_string(printed) + " lines");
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

void LogServer::SetScreenTabWidth(int width) {
  if (width > 0) screen_tab_width_ = width;
}

void LogServer::ClearOnWindows9x() {
  EmptyWindow();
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
  view_.ShowPanel(kCharCountPanel, IntToShortStr(view_.Lines().CharCount()));
}

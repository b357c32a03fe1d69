#pragma once

// The receiving side of the logging channel: counts, shows and files lines, and runs the commands
// that act on the collected lines. The main form is a thin shell round it. UI thread only.

#include <windows.h>

#include <string>
#include <string_view>

#include "logclient/channel.h"
#include "logger/counters.h"
#include "logger/log_file.h"
#include "logger/log_view.h"
#include "platform/runtime/function_ref.h"

/// "LogFile.TXT" in the program's folder.
std::string DefaultLogFileName();

class LogServer {
 public:
  explicit LogServer(LogView& view);

  /// A line from a client. The answer is the state; it stays Unknown when a line could not be
  /// filed, and the failure is raised after its error box.
  TServerState Receive(const COPYDATASTRUCT* data);

  /// Shows and files one line, running a command that it carries first.
  void ShowLine(const std::string& line);
  /// The server's own line: "|", the routine, a TAB and the message.
  void MyLog(std::string_view routine, std::string_view message);

  void Clear();
  /// Empties the log window; the counters stay.
  void EmptyWindow();
  /// Appends the window's lines to the log file, laid out as filed lines are, closes it and
  /// empties the window. The closing own line is logged also after a failure, which is raised
  /// afterwards.
  void Write();
  /// The lines of a print job, laid out for paper: `count` of them, each given by `line`.
  using PrintJob = FunctionRef<void(int count, FunctionRef<std::string(int index)> line)>;
  /// Runs the job with the window's lines, and empties the window once it has ended well. The
  /// closing own line is logged also after a failure, which is raised afterwards; the window then
  /// keeps its lines.
  void Print(PrintJob print_job);

  /// Logs the debug input line's text between two separator lines; "?" asks for the help.
  void DebugInput();

  TServerState State() const { return state_; }
  void SetState(TServerState state);
  void IncCounter(int kind);

  bool LogToScreen() const { return log_to_screen_; }
  bool LogToFile() const { return log_to_file_; }
  void SetLogToScreen(bool on);
  void SetLogToFile(bool on);
  /// At start-up, from the registry.
  void ReadSwitches();

  int PrintWidth() const { return print_width_; }
  void SetPrintWidth(int width) { print_width_ = width; }
  /// Only a width above 0 is taken.
  void SetScreenTabWidth(int width);
  void SetExpandTabs(bool on) { expand_tabs_ = on; }

 private:
  void ClearOnWindows9x();
  void ShowOnScreen(const std::string& line);
  void TellWindowFull(int tab_width);
  void FileLine(std::string_view line);
  void OpenLogFile();
  void ShowCharCount();

  LogView& view_;
  TServerState state_ = TServerState::Unknown;
  bool log_to_file_ = false;
  bool log_to_screen_ = false;
  bool expand_tabs_ = false;
  int screen_tab_width_ = 0;
  int print_width_ = 0;
  int clear_count_ = 0;
  bool window_full_ = false;
  TCounters counters_;
  LogFile log_file_;
};

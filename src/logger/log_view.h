#pragma once

// What the server's logic needs of the window that shows the lines: the main form provides it.

#include <string>
#include <string_view>

#include "logclient/channel.h"
#include "logger/log_lines.h"

class LogView {
 public:
  virtual ~LogView() = default;

  /// Adds a last line, its message in column `tab_width` + 1 (as it came with 0). False when the
  /// window is full: it then holds none of the line.
  virtual bool AddLine(std::string_view line, int tab_width) = 0;
  /// The line that says the window is full, in the room kept for it.
  virtual bool AddNotice(std::string_view line, int tab_width) = 0;
  virtual void ClearLines() = 0;
  virtual const LogLines& Lines() const = 0;

  virtual void ShowPanel(int panel, std::string_view text) = 0;
  /// The state's colour for the log window and its name in the status bar.
  virtual void ShowState(TServerState state) = 0;

  /// The text of the debug input line, which is emptied.
  virtual std::string TakeDebugInput() = 0;
};

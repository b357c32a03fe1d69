#pragma once

// What the server's logic needs of the window that shows the lines: the main form provides it.

#include <string>
#include <string_view>
#include <vector>

#include "logclient/channel.h"

class LogView {
 public:
  virtual ~LogView() = default;

  /// Adds a last line; the rest of the text is neither read nor set.
  virtual void AddLine(std::string_view line) = 0;
  virtual void ClearLines() = 0;
  /// All lines at once, for the commands that act on them.
  virtual std::vector<std::string> Lines() const = 0;
  /// Line breaks included.
  virtual int CharCount() const = 0;

  virtual void ShowPanel(int panel, std::string_view text) = 0;
  /// The state's colour for the log window and its name in the status bar.
  virtual void ShowState(TServerState state) = 0;

  /// The text of the debug input line, which is emptied.
  virtual std::string TakeDebugInput() = 0;
};

#pragma once

// How a trace line is composed: design-time mark, nesting level, indentation, routine name, the
// time since the previous line and the message. The first character of the routine name steers it:
//   "<" or "["  opens a timed block; the lines after it stand one level deeper
//   ">" or "]"  closes the newest block and carries its duration
//   "+" or "-"  labels the message as resuming or suspending logging
//   any other   stamps the time since the previous line

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/date_time.h"

/// Seven blanks below 100 ms, else seconds as "%6.2fs".
std::string ElapsedText(std::uint32_t milliseconds);

/// The first line of a run. `command_line` is the process's, as the system gives it.
std::string OpeningLine(bool designing, TDateTime now, std::string_view command_line);

struct ComposedLine {
  bool send = false;  // false when routine and message were both empty
  std::string text;
  /// Set when the nesting level ran away below its floor; shown after the line was sent.
  std::string warning;
};

class LogComposer {
 public:
  /// `start_tick` is the time of the previous stamp for the first line.
  explicit LogComposer(std::uint32_t start_tick) : last_tick_(start_tick) {}

  /// `now` is the system's millisecond tick; differences wrap as unsigned 32-bit numbers.
  ComposedLine Compose(std::string_view routine, std::string_view message, std::uint32_t now,
                       bool designing);

  /// From here on blocks are no longer timed: an opening pushes nothing, a closing finds nothing.
  void CloseTimers();

  int Level() const { return level_; }

 private:
  struct OpenBlock {
    std::string name;
    std::uint32_t opened_at;
  };

  /// Acts on the routine's first character; returns whether a block was opened.
  bool ApplyMark(std::string& routine, std::string& message, std::uint32_t now);
  std::string Stamp(std::uint32_t since, std::uint32_t now, std::string_view message) const;

  int level_ = 0;
  std::uint32_t last_tick_;
  std::vector<OpenBlock> timers_;
  bool timers_open_ = true;
};

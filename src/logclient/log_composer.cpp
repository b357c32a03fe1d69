#include "logclient/log_composer.h"

#include "platform/runtime/text.h"

namespace {

constexpr std::uint32_t kShortestShownMs = 100;
constexpr char kBlankDuration[] = "       ";
/// Below this the level is taken to have run away, and starts again from 0.
constexpr int kLowestLevel = -20;

constexpr char kDesigningPrefix[] = "$";
constexpr char kTab = '\t';

}  // namespace

std::string ElapsedText(std::uint32_t milliseconds) {
  if (milliseconds < kShortestShownMs) return kBlankDuration;
  return Format("%6.2fs", milliseconds / 1000.0);
}

std::string OpeningLine(bool designing, TDateTime now, std::string_view command_line) {
  // The library that would make the middle words true is not part of this program.
  constexpr char kNot[] = "not";
  constexpr char kActive[] = " active.";
  std::string line = designing ? kDesigningPrefix : "";
  line += "*** LogrInit *** ";
  line += FormatDateTime("hh:mm ddd mmm dd, yyyy ", now);
  line += " Ostrael ";
  line += kNot;
  line += kActive;
  line += " Parm=";
  line += command_line;
  return line;
}

ComposedLine LogComposer::Compose(std::string_view routine_text, std::string_view message_text,
                                  std::uint32_t now, bool designing) {
  std::string routine(routine_text);
  std::string message(message_text);
  const bool opened = !routine.empty() && ApplyMark(routine, message, now);

  ComposedLine line;
  if (!routine.empty() || !message.empty()) {
    line.send = true;
    line.text = designing ? kDesigningPrefix : "";
    line.text += level_ != 0 ? std::to_string(level_) + ' ' : std::string(2, ' ');
    if (level_ > 0) line.text.append(level_, ' ');
    line.text += routine;
    if (!message.empty()) line.text += kTab + message;

    if (level_ < kLowestLevel) {
      line.warning =
          Format("ZrLogr.Log ** LogLevel=%d: %s %s **", level_, routine.c_str(), message.c_str());
      level_ = 0;
    }
  }
  if (opened) ++level_;
  return line;
}

void LogComposer::CloseTimers() {
  timers_.clear();
  timers_open_ = false;
}

bool LogComposer::ApplyMark(std::string& routine, std::string& message, std::uint32_t now) {
  switch (routine.front()) {
    case '<':
    case '[':
      if (timers_open_) timers_.push_back({routine.substr(1), now});
      message = Stamp(last_tick_, now, message);
      last_tick_ = now;
      routine.front() = '<';
      return true;
    case '>':
    case ']':
      if (!timers_.empty()) {
        message = Stamp(timers_.back().opened_at, now, message);
        timers_.pop_back();
      }
      last_tick_ = now;
      --level_;
      routine.front() = '>';
      return false;
    case '+':
      message = "(* Resume  Logging *) " + message;
      return false;
    case '-':
      message = "(* Suspend Logging *) " + message;
      return false;
    default:
      message = Stamp(last_tick_, now, message);
      last_tick_ = now;
      return false;
  }
}

std::string LogComposer::Stamp(std::uint32_t since, std::uint32_t now,
                               std::string_view message) const {
  return ElapsedText(now - since) + ' ' + std::string(message);
}

#include "logger/line_command.h"

#include "platform/runtime/text.h"

std::optional<std::string_view> CommandOf(std::string_view line) {
  if (line.starts_with('=')) return line.substr(1);
  if (line.size() >= 2 && line[1] == '=') return line.substr(2);
  return std::nullopt;
}

bool IsClearCommand(std::string_view command) {
  const std::size_t tab = command.find('\t');
  return tab != std::string_view::npos && SameText(command.substr(0, tab), "Clear");
}

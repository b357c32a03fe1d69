#include "exceptions/core/web/ini_text.h"

#include "platform/runtime/text.h"

namespace {

/// The next line of `rest`, which loses it; CR LF, LF and CR all end a line.
std::string_view TakeLine(std::string_view& rest) {
  const size_t end = rest.find_first_of("\r\n");
  std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    const size_t skip = rest.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    rest.remove_prefix(end + skip);
  }
  return line;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view content, std::string_view section,
                                    std::string_view key) {
  bool in_section = false;
  while (!content.empty()) {
    const std::string line = Trim(TakeLine(content));
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      in_section = close != std::string::npos &&
                   SameText(Trim(std::string_view(line).substr(1, close - 1)), Trim(section));
      continue;
    }
    const size_t equals = line.find('=');
    if (!in_section || equals == std::string::npos) continue;
    if (SameText(Trim(std::string_view(line).substr(0, equals)), Trim(key)))
      return Trim(std::string_view(line).substr(equals + 1));
  }
  return std::nullopt;
}

WinCgiRequest ReadWinCgiRequest(std::string_view ini_content) {
  return {IniValue(ini_content, "CGI", "Request Method").value_or(""),
          IniValue(ini_content, "System", "Output File").value_or("")};
}

#include "exceptions/core/dialogs/page_cells.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string ShortVersion(std::string_view version) {
  const size_t first = version.find('.');
  if (first == std::string_view::npos) return std::string(version);
  const size_t second = version.find('.', first + 1);
  if (second == std::string_view::npos) return std::string(version);
  return std::string(version.substr(0, second + 1)) + "x";
}

std::string KilobyteText(std::uint32_t bytes) {
  const double kilobytes = std::nearbyint(bytes / 1024.0);  // the default rounding: halves to even
  return std::to_string(static_cast<std::uint64_t>(kilobytes)) + " Kb";
}

LineCell ParseLineCell(std::string_view cell) {
  LineCell parsed;
  size_t digits = 0;
  while (digits < cell.size() && IsDigit(cell[digits])) ++digits;
  parsed.line = std::string(cell.substr(0, digits));
  const size_t bracket = cell.find('[');
  if (bracket != std::string_view::npos) {
    size_t end = bracket + 1;
    while (end < cell.size() && IsDigit(cell[end])) ++end;
    if (end < cell.size()) parsed.offset = std::string(cell.substr(bracket + 1, end - bracket - 1));
  }
  if (parsed.offset.empty()) parsed.offset = "-1";
  return parsed;
}

std::string LineCellText(int line, int offset, bool with_offset) {
  if (line == 0) return {};
  std::string text = std::to_string(line);
  if (with_offset) text += "[" + std::to_string(offset) + "]";
  return text;
}

std::string FileNamePart(std::string_view path) {
  const size_t slash = path.find_last_of("\\/:");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string HexAddress(std::uint32_t address) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", address);
  return text;
}

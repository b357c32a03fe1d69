#include "exceptions/support/reportlog/table_cells.h"

#include <algorithm>

#include "exceptions/support/common/text_helpers.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kMark = '%';
constexpr char kCellBar = '|';
constexpr char kBlank = ' ';
constexpr size_t kFirstTableRow = 3;  // after a table's rule, labels and rule
constexpr std::string_view kDashRow = "|-";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool IsMarked(unsigned char c) {
  return c < 0x20 || c == kMark || c == kCellBar;
}

/// Whether the reader turns this character's form back: only those that the writer makes.
bool IsMarkedForm(unsigned char c) {
  return IsMarked(c) || c == kBlank;
}

int HexValue(char digit) {
  const size_t at = kHexDigits.find(digit);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string TableCellText(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    const bool edge_blank = c == kBlank && (i == 0 || i + 1 == value.size());
    if (IsMarked(c) || edge_blank) {
      text += kMark;
      text += kHexDigits[c >> 4];
      text += kHexDigits[c & 0xF];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

std::string TableCellValue(std::string_view cell) {
  std::string value;
  value.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == kMark && i + 2 < cell.size()) {
      const int high = HexValue(cell[i + 1]), low = HexValue(cell[i + 2]);
      const auto c = static_cast<unsigned char>(high * 16 + low);
      if (high >= 0 && low >= 0 && IsMarkedForm(c)) {
        value += static_cast<char>(c);
        i += 2;
        continue;
      }
    }
    value += cell[i];
  }
  return value;
}

std::vector<std::string> ReadTableRow(std::string_view row) {
  std::vector<std::string> cells = SplitByCharSet("|", row);
  // A row closes every cell with a bar; an empty last cell is still a cell.
  const auto bars = std::ranges::count(row, kCellBar);
  if (bars > 1 && cells.size() < static_cast<size_t>(bars - 1)) cells.resize(bars - 1);
  for (std::string& cell : cells) cell = TableCellValue(cell);
  return cells;
}

std::vector<std::vector<std::string>> ReadTableRows(std::string_view table) {
  const std::vector<std::string> lines = SplitLines(table);
  std::vector<std::vector<std::string>> rows;
  for (size_t i = kFirstTableRow; i + 1 < lines.size(); ++i) {
    if (lines[i].starts_with(kDashRow)) continue;
    rows.push_back(ReadTableRow(lines[i]));
  }
  return rows;
}

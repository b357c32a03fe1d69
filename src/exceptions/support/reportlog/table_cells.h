#pragma once

// The cells of a report's tables. A row is "|", each cell's text padded to its column, "|" and
// so on, ending in "|" CR LF; so a value that comes from outside (a module's version resource, a
// procedure named "operator|") is written in a form that cannot end its cell or its row: "%",
// "|", every control character, and a blank at either end of the value, as "%" and two
// upper-case hexadecimal digits. The reader turns exactly those forms back, and leaves any other
// "%" of older reports as it stands.

#include <string>
#include <string_view>
#include <vector>

/// The value as it is written into its cell.
std::string TableCellText(std::string_view value);

/// The value that a cell's text (padding trimmed) stands for.
std::string TableCellValue(std::string_view cell);

/// The values of a row's cells. An empty last cell is still a cell.
std::vector<std::string> ReadTableRow(std::string_view row);

/// The rows of a table, from its first rule to its last, between its labels and its closing
/// rule, without its dash rows.
std::vector<std::vector<std::string>> ReadTableRows(std::string_view table);

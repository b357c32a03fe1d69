#pragma once

// The cell texts of the module and call-stack pages, and the way back from a cell to a source
// position.

#include <cstdint>
#include <string>
#include <string_view>

/// "a.b.c.d" becomes "a.b.x"; a version with fewer than two points stays as it is.
std::string ShortVersion(std::string_view version);

/// The size in kilobytes, rounded to the nearest (halves to even), and " Kb".
std::string KilobyteText(std::uint32_t bytes);

/// The line cell of a call-stack row: the line and, when "[offset]" follows it, the offset.
struct LineCell {
  std::string line;           // its leading digits; empty for no line
  std::string offset = "-1";  // the digits after "[", when a non-digit ends them
};
LineCell ParseLineCell(std::string_view cell);

/// The line cell of an entry: empty for line 0, else the line and, when asked, "[offset]".
std::string LineCellText(int line, int offset, bool with_offset);

/// The file-name part of a path.
std::string FileNamePart(std::string_view path);

/// A code address as 8 upper-case hex digits.
std::string HexAddress(std::uint32_t address);

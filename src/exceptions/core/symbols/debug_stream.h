#pragma once

// The debug information of a module: unit records, each a unit name, its first line, the range
// of code it covers and a table of line steps through that range. Code offsets count from the
// module's base address plus 0x1000. Reading goes through DebugIndex; the functions here
// write streams and answer single questions about one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/core/symbols/debug_index.h"
#include "exceptions/core/symbols/debug_names.h"

/// Where a line begins. A row that starts a procedure names it, as "Class.Procedure" or
/// "Procedure"; the rows after it belong to it until the next named row.
struct LineRow {
  std::uint32_t offset = 0;
  std::int32_t line = 0;
  std::string procedure;
};

struct DebugUnit {
  std::string name;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  std::vector<LineRow> rows;  ///< ascending offsets within the range, the first at its start
};

/// The stream of the codec's layout. Line moves beyond 16 bits and code moves beyond one
/// entry's reach become several entries.
std::string WriteDebugStream(const std::vector<DebugUnit>& units, const DebugNameCodec& codec);

/// The unit, class, procedure and line of a code offset; nothing when no unit holds it or the
/// stream is damaged. Reads the whole stream: a module's lookups go to its DebugIndex.
std::optional<LineAnswer> FindLineInfo(std::string_view stream, const DebugNameCodec& codec,
                                       std::uint32_t offset);

/// Whether every unit record and line table can be read.
bool IsWellFormedDebugStream(std::string_view stream, const DebugNameCodec& codec);

/// The answer's line counted from its procedure's first line, never below 0. `frame_start`
/// says whether the procedure's code opens with a frame or a push of EBX: its first line is
/// then the line of the code itself and not of the opening brace before it.
std::int32_t LineOffsetInProcedure(const LineAnswer& answer, bool frame_start);

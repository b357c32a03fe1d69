#pragma once

// The debug information of a module read once into a table that answers a lookup by binary
// search: names deciphered, units as disjoint code ranges, and per unit the offsets where a line
// begins. Reading it walks every unit record and line table to its end, so a stream that reads
// into an index is well formed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/core/symbols/debug_names.h"

/// Appended to a unit name that has no extension of its own.
inline constexpr char kUnitSourceExtension[] = ".cpp";
/// Ends the stored name of a unit whose file has no extension at all, such as a standard header.
inline constexpr char kBareUnitNameMark = '.';

/// From this layout on to the protected ones, a counted block that readers skip heads the
/// stream.
inline constexpr std::uint16_t kSkippedBlockFirstLayout = 405;

struct LineAnswer {
  std::string unit;
  std::string class_name;
  std::string procedure;
  std::int32_t line = 0;
  /// The procedure's start, when a named row began it.
  std::optional<std::uint32_t> procedure_start;
  std::int32_t procedure_first_line = 0;
};

class DebugIndex {
 public:
  /// Nothing when a record or table is cut off or promises more than the stream holds. A table
  /// that walks past its unit's range finds nothing past it. The index takes memory in proportion
  /// to the stream, whatever its content.
  static std::optional<DebugIndex> Read(std::string_view stream, const DebugNameCodec& codec);

  /// The unit, class, procedure and line of a code offset. Where units overlap, the one stored
  /// first holds the offset.
  std::optional<LineAnswer> Find(std::uint32_t offset) const;

 private:
  struct Procedure {
    std::string class_name;
    std::string name;
    std::optional<std::uint32_t> start;
    std::int32_t first_line = 0;
  };
  /// Where a line's range begins; it ends where the next row of its unit begins.
  struct Row {
    std::uint32_t offset = 0;
    std::int32_t line = 0;
    std::uint32_t procedure = 0;  ///< index into procedures_; 0 is "none yet"
  };
  struct Unit {
    std::string name;  ///< as shown
    std::uint64_t end = 0;
    std::uint32_t first_row = 0;
    std::uint32_t row_count = 0;
  };
  /// A stretch of code that one unit holds.
  struct Segment {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint32_t unit = 0;
  };
  struct UnitRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
  };

  /// A row whose line leaves the 32-bit range ends the unit's `range` where it begins.
  bool ReadUnit(std::string_view table, std::uint16_t version, const DebugNameCodec& codec,
                std::string name, std::int32_t first_line, UnitRange& range);
  void MakeSegments(const std::vector<UnitRange>& ranges);

  std::vector<Procedure> procedures_;
  std::vector<Row> rows_;
  std::vector<Unit> units_;
  std::vector<Segment> segments_;  ///< sorted, disjoint
};

#pragma once

// The debug information of a module kept as a table that answers a lookup by binary search:
// units as disjoint code ranges, and per unit the offsets where a line begins. Reading it walks
// the unit records only; a unit's name and line table are deciphered and decoded the first time
// a lookup falls into its code, and kept. A module's stream holds tens of thousands of units, of
// which a report needs a few dozen.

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
  /// Keeps the stream. Nothing when a unit record is cut off or promises more than the stream
  /// holds. The index takes memory in proportion to the stream, whatever its content.
  static std::optional<DebugIndex> Read(std::string stream, const DebugNameCodec& codec);

  /// The unit, class, procedure and line of a code offset. Where units overlap, the one stored
  /// first holds the offset. Nothing in a unit whose name or line table is cut off, nor past the
  /// point where its table walks out of the unit or its lines out of range. Decodes units as they
  /// are first asked for: not to be called from two threads at once.
  std::optional<LineAnswer> Find(std::uint32_t offset);

  /// Whether every unit's name and line table reads to its end and stays in its range.
  bool DecodesEveryUnit();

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
  /// A unit record as the stream holds it, by its positions in the stream.
  struct StoredUnit {
    size_t name_at = 0;
    size_t table_at = 0;
    size_t table_length = 0;
    std::int32_t first_line = 0;
    static constexpr std::int32_t kUnread = -1, kDamaged = -2;
    std::int32_t decoded = kUnread;  ///< index into units_ once read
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

  explicit DebugIndex(std::string stream, const DebugNameCodec& codec)
      : stream_(std::move(stream)), codec_(codec) {}

  /// The unit's entry in units_, read on first use; nothing when it is damaged.
  const Unit* DecodedUnit(std::uint32_t stored);
  bool ReadUnit(std::string_view table, std::uint16_t version, const DebugNameCodec& codec,
                std::string name, std::int32_t first_line, UnitRange& range);
  void MakeSegments(const std::vector<UnitRange>& ranges);

  std::string stream_;
  DebugNameCodec codec_;
  std::vector<StoredUnit> stored_units_;
  std::vector<UnitRange> ranges_;  ///< of stored_units_, by the same index
  std::vector<Procedure> procedures_;
  std::vector<Row> rows_;
  std::vector<Unit> units_;        ///< those read so far
  std::vector<Segment> segments_;  ///< sorted, disjoint; their unit indexes stored_units_
};

#include "exceptions/core/symbols/debug_index.h"

#include <algorithm>
#include <limits>
#include <set>

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/core/symbols/debug_stream.h"
#include "exceptions/core/symbols/embedded_data.h"
#include "exceptions/core/symbols/line_steps.h"

namespace {

/// A unit record without its name: first line, start, length, table length.
constexpr size_t kUnitFieldsSize = 16;

/// Where a unit record's name and line table lie in the stream, and its fields.
struct UnitHeader {
  size_t name_at = 0;
  std::int32_t first_line = 0;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  size_t table_at = 0;
  size_t table_length = 0;
};

bool ReadUnitHeader(ByteReader& reader, const DebugNameCodec& codec, UnitHeader& unit) {
  unit.name_at = reader.Position();
  if (!codec.Skip(reader) || !reader.Read(unit.first_line) || !reader.Read(unit.start) ||
      !reader.Read(unit.length) || !reader.Count(unit.table_length))
    return false;
  unit.table_at = reader.Position();
  if (!reader.Skip(unit.table_length)) return false;
  // The unit's last byte must be a 32-bit offset too.
  return std::uint64_t{unit.start} + unit.length <= std::uint64_t{1} << 32;
}

/// Positions the reader at the first unit record and gives their count.
bool ReadStreamHeader(ByteReader& reader, const DebugNameCodec& codec, size_t& count) {
  if (codec.Version() >= kSkippedBlockFirstLayout && codec.Version() < kProtectedDataLayout) {
    size_t skipped = 0;
    if (!reader.Count(skipped) || !reader.Skip(skipped)) return false;
  }
  std::int32_t stored = 0;
  if (!reader.Read(stored) || stored < 0) return false;
  count = static_cast<size_t>(stored);
  // Each record takes at least a length byte and its fields.
  return count <= reader.Remaining() / (1 + kUnitFieldsSize);
}

std::string DisplayedUnitName(std::string name, const DebugNameCodec& codec) {
  if (!codec.PasswordValid()) return name.insert(std::min<size_t>(1, name.size()), "p");
  if (name.ends_with(kBareUnitNameMark)) {
    name.pop_back();
  } else if (name.find('.') == std::string::npos) {
    name += kUnitSourceExtension;
  }
  return name;
}

/// Splits a stored procedure name into class and procedure. A name that starts with "." keeps
/// the class of the unit's last named class.
void SplitProcedureName(std::string name, std::string& previous_class, std::string& class_name,
                        std::string& procedure) {
  if (!name.empty() && name.front() == '.') {
    class_name = previous_class;
    name.erase(0, 1);
  } else if (const size_t dot = name.find('.'); dot != std::string::npos) {
    class_name = name.substr(0, dot);
    name.erase(0, dot + 1);
  } else {
    class_name.clear();
  }
  if (!name.empty() && name.front() == '@') name.front() = '_';
  if (!class_name.empty()) previous_class = class_name;
  procedure = std::move(name);
}

}  // namespace

std::optional<DebugIndex> DebugIndex::Read(std::string stream, const DebugNameCodec& codec) {
  DebugIndex index(std::move(stream), codec);
  ByteReader reader(index.stream_);
  size_t count = 0;
  if (!ReadStreamHeader(reader, codec, count)) return std::nullopt;
  index.procedures_.emplace_back();
  index.stored_units_.reserve(count);
  index.ranges_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    UnitHeader unit;
    if (!ReadUnitHeader(reader, codec, unit)) return std::nullopt;
    index.stored_units_.push_back(
        {unit.name_at, unit.table_at, unit.table_length, unit.first_line});
    index.ranges_.push_back({unit.start, std::uint64_t{unit.start} + unit.length});
  }
  index.MakeSegments(index.ranges_);
  return index;
}

const DebugIndex::Unit* DebugIndex::DecodedUnit(std::uint32_t stored) {
  StoredUnit& unit = stored_units_[stored];
  if (unit.decoded == StoredUnit::kUnread) {
    unit.decoded = StoredUnit::kDamaged;
    const size_t rows = rows_.size(), procedures = procedures_.size();
    ByteReader name_reader(std::string_view(stream_).substr(unit.name_at));
    std::optional<std::string> name = codec_.Read(name_reader);
    const std::string_view table =
        std::string_view(stream_).substr(unit.table_at, unit.table_length);
    if (name &&
        ReadUnit(table, codec_.Version(), codec_, DisplayedUnitName(std::move(*name), codec_),
                 unit.first_line, ranges_[stored])) {
      unit.decoded = static_cast<std::int32_t>(units_.size() - 1);
    } else {
      rows_.resize(rows);  // what the damaged table gave so far
      procedures_.resize(procedures);
    }
  }
  return unit.decoded >= 0 ? &units_[static_cast<size_t>(unit.decoded)] : nullptr;
}

bool DebugIndex::DecodesEveryUnit() {
  for (std::uint32_t i = 0; i < stored_units_.size(); ++i)
    if (!DecodedUnit(i)) return false;
  return true;
}

bool DebugIndex::ReadUnit(std::string_view table, std::uint16_t version,
                          const DebugNameCodec& codec, std::string name, std::int32_t first_line,
                          UnitRange& range) {
  const auto first_row = static_cast<std::uint32_t>(rows_.size());
  // Each entry closes the range before it with the line before it; a name belongs to the code
  // from the entry on. Ranges of no length hold nothing, so a later row at the same offset
  // takes the place of the one before.
  const auto add_row = [&](const Row& row) {
    if (rows_.size() > first_row && rows_.back().offset == row.offset)
      rows_.back() = row;
    else
      rows_.push_back(row);
  };
  Row current{static_cast<std::uint32_t>(range.start), first_line, 0};
  add_row(current);
  std::uint64_t offset = range.start;
  std::string previous_class;
  ByteReader reader(table);
  while (reader.Remaining() > 0) {
    LineStep step;
    std::optional<std::string> stored_name;
    if (!ReadLineStep(reader, version, step)) return false;
    if (step.name_follows) {
      stored_name = codec.Read(reader);
      if (!stored_name) return false;
    }
    offset += step.code_delta;
    // A table that walks past its unit finds nothing there; its rows so far cover the unit.
    if (offset > range.end) break;
    const std::int64_t line = std::int64_t{current.line} + step.line_delta;
    if (line < std::numeric_limits<std::int32_t>::min() ||
        line > std::numeric_limits<std::int32_t>::max()) {
      // No line of the unit is known from this row on.
      range.end = offset;
      break;
    }
    current.offset = static_cast<std::uint32_t>(offset);
    current.line = static_cast<std::int32_t>(line);
    if (stored_name) {
      Procedure procedure;
      SplitProcedureName(std::move(*stored_name), previous_class, procedure.class_name,
                         procedure.name);
      procedure.start = current.offset;
      procedure.first_line = current.line;
      current.procedure = static_cast<std::uint32_t>(procedures_.size());
      procedures_.push_back(std::move(procedure));
    }
    // A row at the unit's end begins no range.
    if (offset < range.end) add_row(current);
  }
  units_.push_back({std::move(name), range.end, first_row,
                    static_cast<std::uint32_t>(rows_.size() - first_row)});
  return true;
}

void DebugIndex::MakeSegments(const std::vector<UnitRange>& ranges) {
  // Units mostly hold stretches of code apart from one another: each is then a segment of its
  // own, in the order of their starts, and no sweep is needed.
  std::vector<std::uint32_t> order;
  order.reserve(ranges.size());
  for (std::uint32_t i = 0; i < ranges.size(); ++i)
    if (ranges[i].start != ranges[i].end) order.push_back(i);
  const auto start_of = [&](std::uint32_t unit) { return ranges[unit].start; };
  if (!std::ranges::is_sorted(order, {}, start_of)) std::ranges::stable_sort(order, {}, start_of);
  const auto overlap = [&](std::uint32_t a, std::uint32_t b) {
    return ranges[b].start < ranges[a].end;
  };
  if (std::ranges::adjacent_find(order, overlap) == order.end()) {
    segments_.reserve(order.size());
    for (const std::uint32_t unit : order)
      segments_.push_back({ranges[unit].start, ranges[unit].end, unit});
    return;
  }
  // Else a sweep over the units' bounds; the open unit stored first holds each stretch.
  struct Bound {
    std::uint64_t at;
    bool opens;
    std::uint32_t unit;
  };
  std::vector<Bound> bounds;
  for (std::uint32_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i].start == ranges[i].end) continue;
    bounds.push_back({ranges[i].start, true, i});
    bounds.push_back({ranges[i].end, false, i});
  }
  std::ranges::sort(bounds, {}, &Bound::at);
  std::set<std::uint32_t> open;
  for (size_t i = 0; i < bounds.size();) {
    const std::uint64_t at = bounds[i].at;
    for (; i < bounds.size() && bounds[i].at == at; ++i) {
      if (bounds[i].opens)
        open.insert(bounds[i].unit);
      else
        open.erase(bounds[i].unit);
    }
    if (open.empty() || i == bounds.size()) continue;
    const std::uint32_t unit = *open.begin();
    const std::uint64_t end = bounds[i].at;
    if (!segments_.empty() && segments_.back().unit == unit && segments_.back().end == at)
      segments_.back().end = end;
    else
      segments_.push_back({at, end, unit});
  }
}

std::optional<LineAnswer> DebugIndex::Find(std::uint32_t offset) {
  const auto after =
      std::ranges::upper_bound(segments_, std::uint64_t{offset}, {}, &Segment::start);
  if (after == segments_.begin() || offset >= std::prev(after)->end) return std::nullopt;
  const Unit* const decoded = DecodedUnit(std::prev(after)->unit);
  if (!decoded) return std::nullopt;
  const Unit& unit = *decoded;
  if (offset >= unit.end) return std::nullopt;  // past a line that left the 32-bit range
  const auto rows_begin = rows_.begin() + unit.first_row;
  const auto row = std::prev(
      std::ranges::upper_bound(rows_begin, rows_begin + unit.row_count, offset, {}, &Row::offset));
  const Procedure& procedure = procedures_[row->procedure];
  LineAnswer answer;
  answer.unit = unit.name;
  answer.class_name = procedure.class_name;
  answer.procedure = procedure.name;
  answer.line = row->line;
  answer.procedure_start = procedure.start;
  answer.procedure_first_line = procedure.first_line;
  return answer;
}

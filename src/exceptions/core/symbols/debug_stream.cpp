#include "exceptions/core/symbols/debug_stream.h"

#include <algorithm>
#include <limits>

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/core/symbols/embedded_data.h"
#include "exceptions/core/symbols/line_steps.h"

namespace {

constexpr std::uint16_t kSkippedBlockFirstLayout = 405;
constexpr char kInitializationName[] = "Initialization";
constexpr char kFinalizationName[] = "Finalization";
/// A unit record without its name: first line, start, length, table length.
constexpr size_t kUnitFieldsSize = 16;
constexpr std::int32_t kMaxLineStep = std::numeric_limits<std::int16_t>::max();
constexpr std::int32_t kMinLineStep = std::numeric_limits<std::int16_t>::min();

// ---- writing

void WriteSteps(std::string& table, std::int64_t line_delta, std::uint32_t code_delta,
                const std::string* name, const DebugNameCodec& codec) {
  // A step closes the range before it with the line before it: so the code moves first, and
  // the line and the name change with the last entry.
  while (code_delta > kMaxCodeDelta) {
    WriteLineStep(table, {0, kMaxCodeDelta, false});
    code_delta -= kMaxCodeDelta;
  }
  for (;;) {
    const std::int64_t line = std::clamp<std::int64_t>(line_delta, kMinLineStep, kMaxLineStep);
    line_delta -= line;
    const bool last = line_delta == 0;
    WriteLineStep(table, {static_cast<std::int16_t>(line), code_delta, last && name});
    if (last && name) codec.Write(table, *name);
    code_delta = 0;
    if (last) return;
  }
}

std::string LineTable(const DebugUnit& unit, const DebugNameCodec& codec) {
  std::string table;
  if (unit.rows.empty()) return table;
  // The first entry moves nowhere; it only names the procedure of the first row.
  WriteSteps(table, 0, 0, &unit.rows.front().procedure, codec);
  for (size_t i = 1; i < unit.rows.size(); ++i) {
    const LineRow& row = unit.rows[i];
    const LineRow& before = unit.rows[i - 1];
    WriteSteps(table, std::int64_t{row.line} - before.line, row.offset - before.offset,
               row.procedure.empty() ? nullptr : &row.procedure, codec);
  }
  return table;
}

// ---- reading

struct UnitHeader {
  std::string name;
  std::int32_t first_line = 0;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  std::string_view table;
};

bool ReadUnitHeader(ByteReader& reader, const DebugNameCodec& codec, UnitHeader& unit) {
  std::optional<std::string> name = codec.Read(reader);
  size_t table_length = 0;
  if (!name || !reader.Read(unit.first_line) || !reader.Read(unit.start) ||
      !reader.Read(unit.length) || !reader.Count(table_length) ||
      !reader.Bytes(table_length, unit.table))
    return false;
  // The unit's last byte must be a 32-bit offset too.
  if (std::uint64_t{unit.start} + unit.length > std::uint64_t{1} << 32) return false;
  unit.name = std::move(*name);
  return true;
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
  if (name.find('.') == std::string::npos) name += kUnitSourceExtension;
  return name;
}

/// The walk through one line table, as the state of the range that the next entry closes.
class TableWalk {
 public:
  TableWalk(const UnitHeader& unit, const DebugNameCodec& codec)
      : reader_(unit.table), codec_(codec), end_(std::uint64_t{unit.start} + unit.length) {
    answer_.line = unit.first_line;
    offset_ = unit.start;
  }

  /// Closes the next range; false at the table's end or when the entry is damaged (`Damaged`).
  bool Next() {
    if (reader_.Remaining() == 0) return false;
    LineStep step;
    std::optional<std::string> name;
    if (!ReadLineStep(reader_, codec_.Version(), step) ||
        (step.name_follows && !(name = codec_.Read(reader_)))) {
      damaged_ = true;
      return false;
    }
    range_start_ = offset_;
    range_line_ = answer_.line;
    range_answer_ = answer_;
    offset_ += step.code_delta;
    if (offset_ > end_) {
      damaged_ = true;
      return false;
    }
    answer_.line = static_cast<std::int32_t>(answer_.line + step.line_delta);
    // The name belongs to the code from here on, not to the range this entry closed.
    if (name) TakeName(std::move(*name));
    return true;
  }

  /// The range that the last Next closed.
  bool RangeHolds(std::uint32_t offset) const { return offset >= range_start_ && offset < offset_; }
  LineAnswer RangeAnswer() const {
    LineAnswer answer = range_answer_;
    answer.line = range_line_;
    return answer;
  }

  /// The rest of the unit after the last entry.
  bool LastRangeHolds(std::uint32_t offset) const { return offset >= offset_ && offset < end_; }
  const LineAnswer& LastAnswer() const { return answer_; }
  bool Damaged() const { return damaged_; }

 private:
  void TakeName(std::string name) {
    answer_.procedure_start = static_cast<std::uint32_t>(offset_);
    answer_.procedure_first_line = answer_.line;
    if (!name.empty() && name.front() == '.') {
      answer_.class_name = previous_class_;
      name.erase(0, 1);
    } else if (const size_t dot = name.find('.'); dot != std::string::npos) {
      answer_.class_name = name.substr(0, dot);
      name.erase(0, dot + 1);
    } else {
      answer_.class_name.clear();
    }
    if (!name.empty() && name.front() == '@') name.front() = '_';
    if (!answer_.class_name.empty()) previous_class_ = answer_.class_name;
    answer_.procedure = std::move(name);
  }

  ByteReader reader_;
  const DebugNameCodec& codec_;
  std::uint64_t end_;
  std::uint64_t offset_ = 0;
  std::string previous_class_;
  LineAnswer answer_;
  std::uint64_t range_start_ = 0;
  std::int32_t range_line_ = 0;
  LineAnswer range_answer_;
  bool damaged_ = false;
};

}  // namespace

std::string WriteDebugStream(const std::vector<DebugUnit>& units, const DebugNameCodec& codec) {
  std::string stream;
  if (codec.Version() >= kSkippedBlockFirstLayout && codec.Version() < kProtectedDataLayout)
    AppendValue(stream, std::int32_t{0});
  AppendValue(stream, static_cast<std::int32_t>(units.size()));
  for (const DebugUnit& unit : units) {
    codec.Write(stream, unit.name);
    AppendValue(stream, unit.rows.empty() ? std::int32_t{0} : unit.rows.front().line);
    AppendValue(stream, unit.start);
    AppendValue(stream, unit.length);
    AppendCounted(stream, LineTable(unit, codec));
  }
  return stream;
}

std::optional<LineAnswer> FindLineInfo(std::string_view stream, const DebugNameCodec& codec,
                                       std::uint32_t offset) {
  ByteReader reader(stream);
  size_t count = 0;
  if (!ReadStreamHeader(reader, codec, count)) return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    UnitHeader unit;
    if (!ReadUnitHeader(reader, codec, unit)) return std::nullopt;
    if (offset < unit.start || offset - unit.start >= unit.length) continue;

    TableWalk walk(unit, codec);
    std::optional<LineAnswer> found;
    while (!found && walk.Next())
      if (walk.RangeHolds(offset)) found = walk.RangeAnswer();
    if (!found && !walk.Damaged() && walk.LastRangeHolds(offset)) found = walk.LastAnswer();
    if (!found) return std::nullopt;
    found->unit = DisplayedUnitName(std::move(unit.name), codec);
    return found;
  }
  return std::nullopt;
}

bool IsWellFormedDebugStream(std::string_view stream, const DebugNameCodec& codec) {
  ByteReader reader(stream);
  size_t count = 0;
  if (!ReadStreamHeader(reader, codec, count)) return false;
  for (size_t i = 0; i < count; ++i) {
    UnitHeader unit;
    if (!ReadUnitHeader(reader, codec, unit)) return false;
    TableWalk walk(unit, codec);
    while (walk.Next()) {
    }
    if (walk.Damaged()) return false;
  }
  return true;
}

std::int32_t LineOffsetInProcedure(const LineAnswer& answer, bool frame_start) {
  if (!answer.procedure_start) return 0;
  std::int32_t first = answer.procedure_first_line;
  if (answer.procedure == kFinalizationName ||
      (answer.procedure != kInitializationName && !frame_start))
    --first;
  return std::max(answer.line - first, 0);
}

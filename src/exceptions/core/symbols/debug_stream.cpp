#include "exceptions/core/symbols/debug_stream.h"

#include <algorithm>
#include <limits>

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/core/symbols/embedded_data.h"
#include "exceptions/core/symbols/line_steps.h"

namespace {

constexpr char kInitializationName[] = "Initialization";
constexpr char kFinalizationName[] = "Finalization";
constexpr std::int32_t kMaxLineStep = std::numeric_limits<std::int16_t>::max();
constexpr std::int32_t kMinLineStep = std::numeric_limits<std::int16_t>::min();

// ---- writing

void WriteSteps(std::string& table, std::int64_t line_delta, std::uint32_t code_delta,
                const std::string* name, const DebugNameCodec& codec) {
  // A step closes the range before it with the line before it: so the code moves first, and
  // the line and the name change with the last entry.
  const std::uint32_t max_code = MaxCodeDelta(codec.Version());
  while (code_delta > max_code) {
    WriteLineStep(table, {0, max_code, false}, codec.Version());
    code_delta -= max_code;
  }
  for (;;) {
    const std::int64_t line = std::clamp<std::int64_t>(line_delta, kMinLineStep, kMaxLineStep);
    line_delta -= line;
    const bool last = line_delta == 0;
    WriteLineStep(table, {static_cast<std::int16_t>(line), code_delta, last && name},
                  codec.Version());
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
  std::optional<DebugIndex> index = DebugIndex::Read(std::string(stream), codec);
  return index && index->DecodesEveryUnit() ? index->Find(offset) : std::nullopt;
}

bool IsWellFormedDebugStream(std::string_view stream, const DebugNameCodec& codec) {
  std::optional<DebugIndex> index = DebugIndex::Read(std::string(stream), codec);
  return index && index->DecodesEveryUnit();
}

std::int32_t LineOffsetInProcedure(const LineAnswer& answer, bool frame_start) {
  if (!answer.procedure_start) return 0;
  std::int32_t first = answer.procedure_first_line;
  if (answer.procedure == kFinalizationName ||
      (answer.procedure != kInitializationName && !frame_start))
    --first;
  return std::max(answer.line - first, 0);
}

#include "exceptions/core/dialogs/source_position.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kUnitAt = 0;
constexpr size_t kClassAt = kUnitAt + kUnitNameSize;
constexpr size_t kProcedureAt = kClassAt + kClassNameSize;
constexpr size_t kBuildDateAt = kProcedureAt + kProcedureNameSize;
constexpr size_t kLineAt = kBuildDateAt + 8;
constexpr size_t kOffsetAt = kLineAt + 4;
static_assert(kOffsetAt + 4 == kSourcePositionSize);

void PutName(std::uint8_t* field, size_t size, std::string_view name) {
  std::memcpy(field, name.data(), std::min(name.size(), size - 1));
}

void PutLittleEndian(std::uint8_t* field, std::uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) field[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::array<std::uint8_t, kSourcePositionSize> SourcePositionRecord(const SourcePosition& position) {
  std::array<std::uint8_t, kSourcePositionSize> record{};
  PutName(&record[kUnitAt], kUnitNameSize, position.unit);
  PutName(&record[kClassAt], kClassNameSize, position.class_name);
  PutName(&record[kProcedureAt], kProcedureNameSize, position.procedure);
  std::uint64_t date_bits;
  std::memcpy(&date_bits, &position.build_date, sizeof date_bits);
  PutLittleEndian(&record[kBuildDateAt], date_bits, 8);
  PutLittleEndian(&record[kLineAt], static_cast<std::uint32_t>(position.line), 4);
  PutLittleEndian(&record[kOffsetAt], static_cast<std::uint32_t>(position.line_offset), 4);
  return record;
}

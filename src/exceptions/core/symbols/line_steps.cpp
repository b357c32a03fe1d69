#include "exceptions/core/symbols/line_steps.h"

#include "exceptions/core/symbols/byte_reader.h"

namespace {

// The low bits of the first byte choose the form.
constexpr std::uint8_t kNamedOrLarger = 0x01;
constexpr std::uint8_t kWordOrLarger = 0x02;
constexpr std::uint8_t kNameBit = 0x04;
constexpr std::uint8_t kDoubleWord = 0x08;

// In the 32-bit form: code field meaning "no move", and the value after which two 16-bit values
// follow with the real moves.
constexpr std::uint32_t kNoCodeMove = 0xFFF;
constexpr std::uint32_t kExtendedMark = 0x0FFEFFFE;

std::int16_t Delta16(std::uint32_t stored) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(stored + 1));
}

}  // namespace

bool ReadLineStep(ByteReader& reader, std::uint16_t version, LineStep& step) {
  std::uint8_t first = 0;
  if (!reader.Read(first)) return false;
  if (!(first & kNamedOrLarger)) {
    step = {static_cast<std::int16_t>((first >> 6) + 1),
            static_cast<std::uint32_t>(((first >> 1) & 0x1F) + 1), false};
    return true;
  }
  if (!(first & kWordOrLarger)) {
    step = {static_cast<std::int16_t>((first >> 5) + 1),
            static_cast<std::uint32_t>(((first >> 2) & 7) + 1), true};
    return true;
  }
  step.name_follows = first & kNameBit;
  if (!(first & kDoubleWord)) {
    std::uint8_t second = 0;
    if (!reader.Read(second)) return false;
    const std::uint32_t word = first | second << 8;
    step.line_delta = static_cast<std::int16_t>((word >> 11) + 1);
    step.code_delta = ((word >> 4) & 0x7F) + 1;
    return true;
  }
  std::uint8_t rest[3];
  if (!reader.Read(rest)) return false;
  const std::uint32_t entry = (std::uint32_t{first} | std::uint32_t{rest[0]} << 8 |
                               std::uint32_t{rest[1]} << 16 | std::uint32_t{rest[2]} << 24) >>
                              4;
  if (entry == kExtendedMark && version >= kExtendedStepsLayout) {
    std::uint16_t line = 0, code = 0;
    if (!reader.Read(line) || !reader.Read(code)) return false;
    step.line_delta = Delta16(line);
    step.code_delta = code + 1u;
    return true;
  }
  step.line_delta = Delta16(entry & 0xFFFF);
  const std::uint32_t code = entry >> 16;
  step.code_delta = code == kNoCodeMove ? 0 : code + 1;
  return true;
}

std::uint32_t MaxCodeDelta(std::uint16_t version) {
  return version >= kExtendedStepsLayout ? kMaxCodeDelta : kNoCodeMove;
}

void WriteLineStep(std::string& bytes, const LineStep& step, std::uint16_t version) {
  const int line = step.line_delta;
  const std::uint32_t code = step.code_delta;
  const std::uint8_t name = step.name_follows ? kNameBit : 0;
  if (!step.name_follows && line >= 1 && line <= 4 && code >= 1 && code <= 32) {
    bytes += static_cast<char>((line - 1) << 6 | (code - 1) << 1);
    return;
  }
  if (step.name_follows && line >= 1 && line <= 8 && code >= 1 && code <= 8) {
    bytes += static_cast<char>((line - 1) << 5 | (code - 1) << 2 | kNamedOrLarger);
    return;
  }
  if (line >= 1 && line <= 32 && code >= 1 && code <= 128) {
    AppendValue(bytes, static_cast<std::uint16_t>((line - 1) << 11 | (code - 1) << 4 | name |
                                                  kWordOrLarger | kNamedOrLarger));
    return;
  }
  const std::uint32_t line_field = static_cast<std::uint16_t>(line - 1);
  const std::uint32_t flags = name | kDoubleWord | kWordOrLarger | kNamedOrLarger;
  if (code <= kNoCodeMove) {
    const std::uint32_t code_field = code == 0 ? kNoCodeMove : code - 1;
    const std::uint32_t entry = code_field << 16 | line_field;
    // Early layouts read the escape mark as an ordinary entry.
    if (entry != kExtendedMark || version < kExtendedStepsLayout) {
      AppendValue(bytes, entry << 4 | flags);
      return;
    }
  }
  AppendValue(bytes, kExtendedMark << 4 | flags);
  AppendValue(bytes, static_cast<std::uint16_t>(line_field));
  AppendValue(bytes, static_cast<std::uint16_t>(code - 1));
}

#include "exceptions/support/hooking/instruction_length.h"

#include <algorithm>

namespace {

using Code = std::span<const std::uint8_t>;

constexpr std::uint8_t kTwoByteEscape = 0x0F;
constexpr std::uint8_t kOperandSize = 0x66;
constexpr std::uint8_t kAddressSize = 0x67;

// Nibble meanings: 0..13 bytes after the opcode, where values above 6 stand for an immediate that
// follows the operand size (value - 7 bytes, or value - 9 with the operand-size prefix); a ModRM
// byte follows; not decodable.
constexpr std::uint8_t kModRm = 14;
constexpr std::uint8_t kUndecodable = 15;
constexpr std::uint8_t kLargestFixed = 6;
constexpr std::uint8_t kSizedImmediate = 7;
constexpr std::uint8_t kSizedImmediate16 = 9;

// Indexed by opcode: one row for each high hex digit, 0x to Fx. The low nibble describes the
// one-byte opcode, the high nibble the two-byte opcode 0F xx. Moves to and from control and debug
// registers (0F 20 to 0F 23) take their ModRM byte as a register pair whatever its mod bits say.
constexpr std::uint8_t kLengthNibbles[256] = {
    0xEE, 0xEE, 0xEE, 0xEE, 0xF1, 0x0B, 0x00, 0x00, 0x0E, 0x0E, 0xFE, 0xFE, 0xF1, 0xEB, 0x00, 0xFF,
    0xEE, 0xEE, 0xEE, 0xEE, 0xE1, 0xEB, 0xE0, 0xE0, 0xEE, 0xFE, 0xFE, 0xFE, 0xF1, 0xFB, 0xF0, 0xF0,
    0x1E, 0x1E, 0x1E, 0x1E, 0xF1, 0xFB, 0xFF, 0xF0, 0xEE, 0xEE, 0xEE, 0xEE, 0xE1, 0xEB, 0xEF, 0xE0,
    0x0E, 0x0E, 0x0E, 0x0E, 0x01, 0x0B, 0xFF, 0xF0, 0xFE, 0xFE, 0xFE, 0xFE, 0xF1, 0xFB, 0xFF, 0xF0,
    0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
    0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
    0xE0, 0xE0, 0xEE, 0xEE, 0xEF, 0xEF, 0xEF, 0xEF, 0xEB, 0xEE, 0xE1, 0xEE, 0xF0, 0xF0, 0xE0, 0xE0,
    0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0x01, 0xF1, 0xF1, 0xF1, 0xF1, 0xF1, 0xF1, 0xE1, 0xE1,
    0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE, 0xBE,
    0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xED, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
    0x04, 0x04, 0x04, 0xE4, 0xE0, 0xE0, 0xE0, 0xE0, 0x01, 0x0B, 0x00, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
    0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xFB, 0xFB, 0xEB, 0xEB, 0xEB, 0xEB, 0xEB, 0xEB,
    0xEE, 0xEE, 0xE2, 0xE0, 0xEE, 0xEE, 0xEE, 0xEE, 0x03, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00,
    0xFE, 0xEE, 0xEE, 0xEE, 0xE1, 0xE1, 0xF0, 0xE0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
    0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xE1, 0xF1, 0xE1, 0xEB, 0xEB, 0xED, 0xE1, 0xE0, 0xE0, 0xE0, 0xE0,
    0xFF, 0xE0, 0xEF, 0xEF, 0xE0, 0xE0, 0xEE, 0xEE, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xEE, 0xFE,
};

constexpr std::uint8_t kPrefixes[] = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65,
                                      0x66, 0x67, 0xF0, 0xF2, 0xF3};
// Two-byte opcodes with a ModRM byte that carry one immediate byte.
constexpr std::uint8_t kTwoByteWithImmediateByte[] = {0x70, 0x71, 0x72, 0x73, 0xA4, 0xAC,
                                                      0xBA, 0xC2, 0xC4, 0xC5, 0xC6};

constexpr bool IsOneOf(std::uint8_t byte, std::span<const std::uint8_t> set) {
  return std::ranges::find(set, byte) != set.end();
}

constexpr std::uint8_t LengthNibble(std::uint8_t opcode, bool two_byte) {
  return two_byte ? kLengthNibbles[opcode] >> 4 : kLengthNibbles[opcode] & 0x0F;
}

// The bytes after a ModRM byte that belong to its address: SIB byte and displacement.
size_t AddressBytes(Code code, size_t modrm_at, bool address_size_prefix, bool& fits) {
  const std::uint8_t modrm = code[modrm_at];
  const int mod = modrm >> 6, rm = modrm & 7;
  if (address_size_prefix) {  // 16-bit addressing has no SIB byte
    if (mod == 0) return rm == 6 ? 2 : 0;
    return mod == 1 ? 1 : mod == 2 ? 2 : 0;
  }
  if (mod == 3) return 0;
  const bool sib = rm == 4;
  if (sib && modrm_at + 1 >= code.size()) {
    fits = false;
    return 0;
  }
  if (mod == 0) {
    if (rm == 5) return 4;
    return sib ? 1 + ((code[modrm_at + 1] & 7) == 5 ? 4 : 0) : 0;
  }
  return (mod == 1 ? 1 : 4) + (sib ? 1 : 0);
}

// Immediate bytes of the one-byte opcodes that have a ModRM byte.
size_t ModRmImmediate(std::uint8_t opcode, std::uint8_t modrm, bool operand_size_prefix) {
  const size_t operand = operand_size_prefix ? 2 : 4;
  const int reg = (modrm >> 3) & 7;
  switch (opcode) {
    case 0x6B:
    case 0x80:
    case 0x82:
    case 0x83:
    case 0xC0:
    case 0xC1:
    case 0xC6:
      return 1;
    case 0x69:
    case 0x81:
    case 0xC7:
      return operand;
    // Of this group only TEST, reg field 0 and its alias 1, has an immediate.
    case 0xF6:
      return reg <= 1 ? 1 : 0;
    case 0xF7:
      return reg <= 1 ? operand : 0;
    default:
      return 0;
  }
}

}  // namespace

Instruction InstructionLength(Code code) {
  Instruction instruction;
  size_t at = 0;
  while (at < code.size() && IsOneOf(code[at], kPrefixes)) {
    instruction.operand_size_prefix |= code[at] == kOperandSize;
    instruction.address_size_prefix |= code[at] == kAddressSize;
    ++at;
  }
  instruction.prefixes = at;
  if (at >= code.size()) return instruction;

  const bool two_byte = code[at] == kTwoByteEscape;
  if (two_byte && at + 1 >= code.size()) return instruction;
  const std::uint8_t opcode = code[two_byte ? at + 1 : at];
  const size_t opcode_length = two_byte ? 2 : 1;
  const std::uint8_t nibble = LengthNibble(opcode, two_byte);

  size_t length = 0;
  if (nibble == kUndecodable) {
    return instruction;
  } else if (nibble == kModRm) {
    const size_t modrm_at = at + opcode_length;
    if (modrm_at >= code.size()) return instruction;
    bool fits = true;
    const size_t address = AddressBytes(code, modrm_at, instruction.address_size_prefix, fits);
    if (!fits) return instruction;
    const size_t immediate =
        two_byte ? (IsOneOf(opcode, kTwoByteWithImmediateByte) ? 1 : 0)
                 : ModRmImmediate(opcode, code[modrm_at], instruction.operand_size_prefix);
    length = opcode_length + 1 + address + immediate;
  } else if (!two_byte && opcode >= 0xA0 && opcode <= 0xA3 && instruction.address_size_prefix) {
    length = opcode_length + 2;  // a 16-bit memory offset
  } else {
    length = opcode_length + nibble;
    if (nibble > kLargestFixed)
      length -= instruction.operand_size_prefix ? kSizedImmediate16 : kSizedImmediate;
  }

  length += instruction.prefixes;
  if (length > code.size()) return instruction;
  instruction.length = length;
  instruction.decodable = true;
  return instruction;
}

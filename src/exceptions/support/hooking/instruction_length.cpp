#include "exceptions/support/hooking/instruction_length.h"

#include <array>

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

// Indexed by opcode: one-byte opcodes, row = high hex digit, column = low hex digit.
constexpr std::uint8_t kOneByte[256] = {
    14, 14, 14, 14, 1,  11, 0,  0,  14, 14, 14, 14, 1,  11, 0,  15,  // 0x
    14, 14, 14, 14, 1,  11, 0,  0,  14, 14, 14, 14, 1,  11, 0,  0,   // 1x
    14, 14, 14, 14, 1,  11, 15, 0,  14, 14, 14, 14, 1,  11, 15, 0,   // 2x
    14, 14, 14, 14, 1,  11, 15, 0,  14, 14, 14, 14, 1,  11, 15, 0,   // 3x
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 4x
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 5x
    0,  0,  14, 14, 15, 15, 15, 15, 11, 14, 1,  14, 0,  0,  0,  0,   // 6x
    1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,   // 7x
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // 8x
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13, 0,  0,  0,  0,  0,   // 9x
    4,  4,  4,  4,  0,  0,  0,  0,  1,  11, 0,  0,  0,  0,  0,  0,   // Ax
    1,  1,  1,  1,  1,  1,  1,  1,  11, 11, 11, 11, 11, 11, 11, 11,  // Bx
    14, 14, 2,  0,  14, 14, 14, 14, 3,  0,  2,  0,  0,  1,  0,  0,   // Cx
    14, 14, 14, 14, 1,  1,  0,  0,  14, 14, 14, 14, 14, 14, 14, 14,  // Dx
    1,  1,  1,  1,  1,  1,  1,  1,  11, 11, 13, 1,  0,  0,  0,  0,   // Ex
    15, 0,  15, 15, 0,  0,  14, 14, 0,  0,  0,  0,  0,  0,  14, 14,  // Fx
};

// Two-byte opcodes 0F xx, laid out the same way. Moves to and from control and debug registers
// (0F 20 to 0F 23) take their ModRM byte as a register pair whatever its mod bits say.
constexpr std::uint8_t kTwoByte[256] = {
    14, 14, 14, 14, 15, 0,  0,  0,  0,  0,  15, 15, 15, 14, 0,  15,  // 0x
    14, 14, 14, 14, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15, 15, 15,  // 1x
    1,  1,  1,  1,  15, 15, 15, 15, 14, 14, 14, 14, 14, 14, 14, 14,  // 2x
    0,  0,  0,  0,  0,  0,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15,  // 3x
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // 4x
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // 5x
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 15, 15, 14, 14,  // 6x
    14, 14, 14, 14, 14, 14, 14, 0,  15, 15, 15, 15, 15, 15, 14, 14,  // 7x
    11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,  // 8x
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // 9x
    0,  0,  0,  14, 14, 14, 14, 14, 0,  0,  0,  14, 14, 14, 14, 14,  // Ax
    14, 14, 14, 14, 14, 14, 14, 14, 15, 15, 14, 14, 14, 14, 14, 14,  // Bx
    14, 14, 14, 14, 14, 14, 14, 14, 0,  0,  0,  0,  0,  0,  0,  0,   // Cx
    15, 14, 14, 14, 14, 14, 15, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // Dx
    14, 14, 14, 14, 14, 14, 15, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // Ex
    15, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 15,  // Fx
};

constexpr bool IsPrefix(std::uint8_t byte) {
  switch (byte) {
    case 0x26:
    case 0x2E:
    case 0x36:
    case 0x3E:
    case 0x64:
    case 0x65:
    case 0x66:
    case 0x67:
    case 0xF0:
    case 0xF2:
    case 0xF3:
      return true;
    default:
      return false;
  }
}

// Two-byte opcodes with a ModRM byte that carry one immediate byte.
constexpr bool TakesImmediateByte(std::uint8_t opcode) {
  switch (opcode) {
    case 0x70:
    case 0x71:
    case 0x72:
    case 0x73:
    case 0xA4:
    case 0xAC:
    case 0xBA:
    case 0xC2:
    case 0xC4:
    case 0xC5:
    case 0xC6:
      return true;
    default:
      return false;
  }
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
  while (at < code.size() && IsPrefix(code[at])) {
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
  const std::uint8_t nibble = two_byte ? kTwoByte[opcode] : kOneByte[opcode];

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
        two_byte ? (TakesImmediateByte(opcode) ? 1 : 0)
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

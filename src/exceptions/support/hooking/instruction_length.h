#pragma once

// Lengths of 32-bit x86 instructions, as far as splicing a routine's entry needs them: every
// instruction that compiled code begins a routine with, and most others. What the tables do not
// know is reported as not decodable rather than guessed.

#include <cstddef>
#include <cstdint>
#include <span>

struct Instruction {
  size_t length = 1;  // 1 when not decodable
  bool decodable = false;
  size_t prefixes = 0;               // bytes of prefixes before the opcode
  bool operand_size_prefix = false;  // 0x66
  bool address_size_prefix = false;  // 0x67
};

/// Decodes the instruction at the start of `code`. One that does not fit in `code` is not
/// decodable.
Instruction InstructionLength(std::span<const std::uint8_t> code);

#include "exceptions/support/hooking/splice_plan.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "exceptions/support/hooking/instruction_length.h"

namespace {

using Code = std::span<const std::uint8_t>;

constexpr std::uint8_t kJump = 0xE9;
constexpr std::uint8_t kCall = 0xE8;
constexpr std::uint8_t kTwoByteEscape = 0x0F;

constexpr std::uint8_t kShortJump = 0xEB;
constexpr std::uint8_t kFarJump = 0xEA;
constexpr std::uint8_t kIndirectGroup = 0xFF;  // ModRM reg 4 and 5: jmp through memory
constexpr std::uint8_t kReturns[] = {0xC2, 0xC3, 0xCA, 0xCB, 0xCF};

enum class Branch { None, Short, Near };

struct Step {
  Instruction instruction;
  Branch branch = Branch::None;
  size_t displacement_at = 0;  // within the instruction
  bool unconditional = false;  // the code after it is not reached from it
  bool call = false;
};

/// A size prefix shortens a relative branch's displacement, which none of the reads here allow for.
bool HasSizePrefix(const Step& step) {
  return step.instruction.operand_size_prefix || step.instruction.address_size_prefix;
}

bool IsReturn(std::uint8_t opcode) {
  return std::ranges::find(kReturns, opcode) != std::end(kReturns);
}

Step Classify(Code code) {
  Step step{InstructionLength(code)};
  const size_t at = step.instruction.prefixes;
  if (!step.instruction.decodable) return step;
  const std::uint8_t opcode = code[at];
  if ((opcode >= 0x70 && opcode <= 0x7F) || (opcode >= 0xE0 && opcode <= 0xE3) ||
      opcode == kShortJump) {
    step.branch = Branch::Short;
    step.displacement_at = at + 1;
  } else if (opcode == kCall || opcode == kJump) {
    step.branch = Branch::Near;
    step.displacement_at = at + 1;
    step.call = opcode == kCall;
  } else if (opcode == kTwoByteEscape && (code[at + 1] & 0xF0) == 0x80) {
    step.branch = Branch::Near;
    step.displacement_at = at + 2;
  }
  const std::uint8_t reg = at + 1 < code.size() ? (code[at + 1] >> 3) & 7 : 0;
  step.unconditional = opcode == kShortJump || opcode == kJump || opcode == kFarJump ||
                       IsReturn(opcode) || (opcode == kIndirectGroup && (reg == 4 || reg == 5));
  return step;
}

std::int32_t ReadInt32(const std::uint8_t* bytes) {
  std::int32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

void WriteInt32(std::uint8_t* bytes, std::uint32_t value) {
  std::memcpy(bytes, &value, sizeof value);
}

// The branch's target as an offset from the entry.
std::int64_t TargetOffset(Code code, size_t offset, const Step& step) {
  const std::uint8_t* displacement = code.data() + offset + step.displacement_at;
  const std::int64_t next =
      static_cast<std::int64_t>(offset) + static_cast<std::int64_t>(step.instruction.length);
  return next + (step.branch == Branch::Short ? static_cast<std::int8_t>(*displacement)
                                              : ReadInt32(displacement));
}

bool Leaves(std::int64_t target, size_t copied) {
  return target < 0 || target >= static_cast<std::int64_t>(copied);
}

/// The offset of a branch, after the copied bytes, that leads into them past the entry itself:
/// once they are overwritten it would land inside the jump. The code is followed instruction by
/// instruction up to an unconditional transfer that no branch seen so far leads beyond, an
/// instruction that cannot be decoded, or the end of what is readable.
std::optional<size_t> BranchIntoCopy(Code code, size_t copied) {
  std::int64_t reached = 0;  // the furthest target of a branch seen
  for (size_t offset = 0; offset < code.size();) {
    const Step step = Classify(code.subspan(offset));
    if (!step.instruction.decodable) break;
    if (step.branch != Branch::None && !HasSizePrefix(step)) {
      const std::int64_t target = TargetOffset(code, offset, step);
      if (target > 0 && target < static_cast<std::int64_t>(copied)) {
        if (offset >= copied) return offset;
      } else if (!step.call) {  // a call comes back; its target is another routine
        reached = std::max(reached, target);
      }
    }
    offset += step.instruction.length;
    if (step.unconditional && reached < static_cast<std::int64_t>(offset)) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SplicePlan> PlanSplice(Code code, std::string& reason) {
  SplicePlan plan;
  std::vector<std::pair<size_t, Step>> steps;
  while (plan.copied < kJumpLength) {
    const Step step = Classify(code.subspan(plan.copied));
    if (!step.instruction.decodable) {
      reason = "An instruction at offset " + std::to_string(plan.copied) + " is not decodable.";
      return std::nullopt;
    }
    if (step.branch != Branch::None && HasSizePrefix(step)) {
      reason = "A branch with a size prefix cannot be moved.";
      return std::nullopt;
    }
    steps.emplace_back(plan.copied, step);
    plan.copied += step.instruction.length;
    if (step.unconditional && plan.copied < kJumpLength) {
      // What follows may be another routine, which the jump would overwrite.
      reason = "The routine ends after " + std::to_string(plan.copied) +
               " bytes, before the 5-byte jump.";
      return std::nullopt;
    }
  }
  if (const std::optional<size_t> branch = BranchIntoCopy(code, plan.copied)) {
    reason = "A branch at offset " + std::to_string(*branch) + " leads into the first " +
             std::to_string(plan.copied) + " bytes.";
    return std::nullopt;
  }
  for (const auto& [offset, step] : steps)
    if (step.branch == Branch::Short && Leaves(TargetOffset(code, offset, step), plan.copied))
      ++plan.islands;
  return plan;
}

std::vector<std::uint8_t> BuildTrampoline(Code code, const SplicePlan& plan, std::uint32_t entry,
                                          std::uint32_t trampoline) {
  std::vector<std::uint8_t> bytes(code.begin(), code.begin() + plan.copied);
  const auto back = JumpBytes(trampoline + plan.copied, entry + plan.copied);
  bytes.insert(bytes.end(), back.begin(), back.end());

  for (size_t offset = 0; offset < plan.copied;) {
    const Step step = Classify(code.subspan(offset));
    const size_t next = offset + step.instruction.length;
    const std::int64_t target = step.branch == Branch::None ? 0 : TargetOffset(code, offset, step);
    if (step.branch == Branch::Short && Leaves(target, plan.copied)) {
      // The 8-bit displacement reaches an island that jumps to the old target.
      const size_t island = bytes.size();
      const auto jump = JumpBytes(trampoline + island, entry + static_cast<std::uint32_t>(target));
      bytes.insert(bytes.end(), jump.begin(), jump.end());
      bytes[offset + step.displacement_at] = static_cast<std::uint8_t>(island - next);
    } else if (step.branch == Branch::Near && Leaves(target, plan.copied)) {
      WriteInt32(bytes.data() + offset + step.displacement_at,
                 entry + static_cast<std::uint32_t>(target) - (trampoline + next));
    }
    offset = next;
  }
  return bytes;
}

std::array<std::uint8_t, kJumpLength> JumpBytes(std::uint32_t at, std::uint32_t target) {
  std::array<std::uint8_t, kJumpLength> bytes{kJump};
  WriteInt32(bytes.data() + 1, target - (at + kJumpLength));
  return bytes;
}

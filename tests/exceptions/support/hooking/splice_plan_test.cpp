#include "exceptions/support/hooking/splice_plan.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kEntry = 0x00401000;
constexpr std::uint32_t kTrampoline = 0x00A00000;

std::int32_t Displacement(const Bytes& bytes, size_t at) {
  std::int32_t value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// Where a jump or call of the trampoline at `at` (its displacement after `opcode_length` bytes)
// leads.
std::uint32_t Target(const Bytes& bytes, size_t at, size_t opcode_length = 1) {
  return kTrampoline + static_cast<std::uint32_t>(at + opcode_length + 4) +
         static_cast<std::uint32_t>(Displacement(bytes, at + opcode_length));
}

struct Planned {
  SplicePlan plan;
  Bytes trampoline;
};

Planned Plan(const Bytes& code) {
  std::string reason;
  const auto plan = PlanSplice(code, reason);
  EXPECT_TRUE(plan) << reason;
  if (!plan) return {};
  return {*plan, BuildTrampoline(code, *plan, kEntry, kTrampoline)};
}

TEST(SplicePlan, AnOrdinaryPrologueMovesAsItIsAndJumpsBack) {
  const Bytes code = {0x55, 0x89, 0xE5, 0x83, 0xEC, 0x18, 0xC3};  // push; mov; sub esp, 24; ret
  const auto [plan, trampoline] = Plan(code);
  EXPECT_EQ(plan.copied, 6U);
  ASSERT_EQ(trampoline.size(), plan.TrampolineSize());
  ASSERT_EQ(trampoline.size(), 11U);
  EXPECT_EQ(Bytes(trampoline.begin(), trampoline.begin() + 6),
            Bytes(code.begin(), code.begin() + 6));
  EXPECT_EQ(trampoline[6], 0xE9);
  EXPECT_EQ(Target(trampoline, 6), kEntry + 6);
}

TEST(SplicePlan, AShortBranchOutOfTheCopiedBytesGoesThroughAnIsland) {
  // jz +0x20; then five one-byte instructions
  const Bytes code = {0x74, 0x20, 0x90, 0x90, 0x90, 0x90, 0x90};
  const auto [plan, trampoline] = Plan(code);
  EXPECT_EQ(plan.copied, 5U);
  ASSERT_EQ(trampoline.size(), plan.copied + 10);
  const size_t island = plan.copied + kJumpLength;
  EXPECT_EQ(trampoline[0], 0x74);
  EXPECT_EQ(2 + static_cast<std::int8_t>(trampoline[1]), static_cast<int>(island));
  EXPECT_EQ(trampoline[island], 0xE9);
  EXPECT_EQ(Target(trampoline, island), kEntry + 2 + 0x20);
}

TEST(SplicePlan, NearBranchesOutsideAreMovedAndThoseInsideStay) {
  // call +0x100; jz to the call's start (inside); jmp rel32 backwards
  const Bytes code = {0xE8, 0x00, 0x01, 0x00, 0x00, 0x74, 0xF9, 0xE9, 0xF0, 0xFF, 0xFF, 0xFF};
  std::string reason;
  const auto plan = PlanSplice(code, reason);
  ASSERT_TRUE(plan);
  const SplicePlan& planned = *plan;  // NOLINT(bugprone-unchecked-optional-access): asserted above
  EXPECT_EQ(planned.copied, 5U);
  Bytes trampoline = BuildTrampoline(code, planned, kEntry, kTrampoline);
  EXPECT_EQ(trampoline[0], 0xE8);
  EXPECT_EQ(Target(trampoline, 0), kEntry + 5 + 0x100);

  const Bytes later = {0x90, 0x74, 0xFD, 0x0F, 0x85, 0x10, 0x00, 0x00, 0x00};  // nop; jz -3; jnz
  const auto [later_plan, moved] = Plan(later);
  EXPECT_EQ(later_plan.copied, 9U);
  EXPECT_EQ(later_plan.islands, 0U);
  EXPECT_EQ(moved[2], 0xFD);  // to the nop, inside the copy
  EXPECT_EQ(Target(moved, 3, 2), kEntry + 9 + 0x10);
}

TEST(SplicePlan, RefusesWhatItCannotMove) {
  const struct {
    const char* what;
    Bytes code;
    const char* reason = "";
  } cases[] = {
      {"undecodable instruction in the first bytes", {0x55, 0x0F, 0x0B, 0x90, 0x90, 0x90}},
      {"multi-byte nop the tables do not know", {0x0F, 0x1F, 0x44, 0x00, 0x00}},
      {"branch with operand-size prefix", {0x66, 0xE9, 0x10, 0x00, 0x90, 0x90}},
      {"too few readable bytes", {0x55, 0x89, 0xE5}},
      // xor eax, eax; ret; then the next routine
      {"routine shorter than the jump",
       {0x31, 0xC0, 0xC3, 0xB8, 0x05, 0x00, 0x00, 0x00, 0xC3},
       "The routine ends after 3 bytes, before the 5-byte jump."},
      {"short jump away before the jump's end",
       {0xEB, 0x10, 0xB8, 0x05, 0x00, 0x00, 0x00, 0xC3},
       "The routine ends after 2 bytes, before the 5-byte jump."},
      // xor eax, eax; l: inc eax; cmp eax, 10; jl l; ret
      {"loop whose head is at byte 2",
       {0x31, 0xC0, 0x40, 0x83, 0xF8, 0x0A, 0x7C, 0xFA, 0xC3},
       "A branch at offset 6 leads into the first 6 bytes."},
      // push ebp; mov ebp, esp; test eax, eax; jz over the ret; ret; jmp back to byte 1: the
      // code past the first ret is followed because a branch leads there
      {"branch back from past a return",
       {0x55, 0x89, 0xE5, 0x85, 0xC0, 0x74, 0x01, 0xC3, 0xEB, 0xF7},
       "A branch at offset 8 leads into the first 5 bytes."},
  };
  for (const auto& test : cases) {
    std::string reason;
    EXPECT_FALSE(PlanSplice(test.code, reason)) << test.what;
    EXPECT_FALSE(reason.empty()) << test.what;
    if (*test.reason) {
      EXPECT_EQ(reason, test.reason) << test.what;
    }
  }
  // Code that is not reached past a return is not followed, a branch to the entry itself only
  // runs the replacement again, and a branch with a 16-bit displacement at the end of the bytes
  // is passed over without reading beyond them.
  for (const Bytes& code : {Bytes{0x55, 0x89, 0xE5, 0x5D, 0xC3, 0xCC, 0xEB, 0xF9},
                            Bytes{0x55, 0x89, 0xE5, 0x85, 0xC0, 0x75, 0xF9, 0x5D, 0xC3},
                            Bytes{0x55, 0x89, 0xE5, 0x5D, 0x90, 0x66, 0xE9, 0x01, 0x00}}) {
    std::string reason;
    EXPECT_TRUE(PlanSplice(code, reason)) << reason;
  }
}

}  // namespace

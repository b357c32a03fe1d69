#pragma once

// What splicing a routine's entry does to its bytes: the whole instructions that the 5-byte jump
// covers move into a trampoline, followed by a jump back to the rest of the routine, and their
// relative branches are made to reach the same targets from there. Plain computation on bytes and
// 32-bit addresses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr size_t kJumpLength = 5;  // E9 and a 32-bit displacement
/// How far past its entry a routine's code is followed in search of branches back into the bytes
/// that the jump overwrites.
inline constexpr size_t kFollowedCodeBytes = 4096;

struct SplicePlan {
  size_t copied = 0;   // bytes of whole instructions from the entry on
  size_t islands = 0;  // short branches that leave the copied bytes
  size_t TrampolineSize() const { return copied + kJumpLength + islands * kJumpLength; }
};

/// Measures the instructions at the start of `code`, the readable bytes at the routine's entry (up
/// to kFollowedCodeBytes of them). Nothing when one of them is not decodable, is a relative branch
/// whose size a prefix changes, or does not fit in `code`; when the routine ends before the jump's
/// 5 bytes; or when the code that follows them, as far as it can be followed, branches back into
/// them. `reason` then says why, as a sentence.
std::optional<SplicePlan> PlanSplice(std::span<const std::uint8_t> code, std::string& reason);

/// The trampoline's bytes for a routine at `entry` whose copy starts at `trampoline`.
std::vector<std::uint8_t> BuildTrampoline(std::span<const std::uint8_t> code,
                                          const SplicePlan& plan, std::uint32_t entry,
                                          std::uint32_t trampoline);

/// The 5 bytes of a jump placed at `at` to `target`.
std::array<std::uint8_t, kJumpLength> JumpBytes(std::uint32_t at, std::uint32_t target);

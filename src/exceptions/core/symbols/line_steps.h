#pragma once

// One entry of a unit's line table: how far the line and the code offset move, and whether a
// procedure's name follows. Small moves take one byte, larger ones 2, 4 or 8.

#include <cstdint>
#include <string>

class ByteReader;

struct LineStep {
  std::int16_t line_delta = 0;  ///< added to the line as a signed 16-bit value
  std::uint32_t code_delta = 0;
  bool name_follows = false;
};

/// The largest code move of one entry.
inline constexpr std::uint32_t kMaxCodeDelta = 0x10000;

/// False when the entry is cut off.
bool ReadLineStep(ByteReader& reader, std::uint16_t version, LineStep& step);

/// In the smallest form that holds the step; `step.code_delta` must not pass kMaxCodeDelta.
void WriteLineStep(std::string& bytes, const LineStep& step);

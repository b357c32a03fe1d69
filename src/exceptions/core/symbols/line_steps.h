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
/// Before this layout an entry moves the code by at most 0xFFF and knows no escape to larger
/// moves.
inline constexpr std::uint16_t kExtendedStepsLayout = 423;

/// The largest code move of one entry in the layout.
std::uint32_t MaxCodeDelta(std::uint16_t version);

/// False when the entry is cut off.
bool ReadLineStep(ByteReader& reader, std::uint16_t version, LineStep& step);

/// In the smallest form that holds the step; `step.code_delta` must not pass the layout's
/// MaxCodeDelta.
void WriteLineStep(std::string& bytes, const LineStep& step,
                   std::uint16_t version = kExtendedStepsLayout);

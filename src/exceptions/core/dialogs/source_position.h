#pragma once

// The record through which the call-stack page hands a source position to a development
// environment that listens on a mailslot.

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr size_t kUnitNameSize = 2048;
inline constexpr size_t kClassNameSize = 1024;
inline constexpr size_t kProcedureNameSize = 1024;
inline constexpr size_t kSourcePositionSize = 4112;

struct SourcePosition {
  std::string_view unit;
  std::string_view class_name;
  std::string_view procedure;
  double build_date = 0;  // of the module that holds the address; 0 when unknown
  std::int32_t line = 0;
  std::int32_t line_offset = -1;
};

/// Names longer than their field are cut so that each stays zero-terminated; integers are little
/// endian, as the reader expects.
std::array<std::uint8_t, kSourcePositionSize> SourcePositionRecord(const SourcePosition& position);

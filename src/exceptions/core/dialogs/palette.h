#pragma once

#include <array>
#include <cstdint>

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

inline constexpr int kPaletteSize = 256;
using Palette256 = std::array<PaletteEntry, kPaletteSize>;

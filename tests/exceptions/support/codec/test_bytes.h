#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/runtime/text.h"

/// Seeded, so that a failure can be repeated.
inline std::string RandomBytes(size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

inline std::string Hex(const void* address, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i)
    text += LowerCase(IntToHex(static_cast<const std::uint8_t*>(address)[i], 2));
  return text;
}

inline std::string Hex(std::string_view bytes) {
  return Hex(bytes.data(), bytes.size());
}

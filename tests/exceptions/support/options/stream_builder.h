#pragma once

// Writes options streams by hand, field by field, for the layouts that the tests read.

#include <cstdint>
#include <string>
#include <string_view>

class StreamBuilder {
 public:
  StreamBuilder& Byte(int value) {
    bytes_ += static_cast<char>(value);
    return *this;
  }
  StreamBuilder& Word(int value) { return Byte(value & 0xFF).Byte(value >> 8 & 0xFF); }
  StreamBuilder& Long(std::int64_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<int>(value >> shift & 0xFF));
    return *this;
  }
  /// The count, then each byte XORed with 0x4D.
  StreamBuilder& Text(std::string_view text) {
    Long(static_cast<std::int64_t>(text.size()));
    for (char c : text) Byte(c ^ 0x4D);
    return *this;
  }
  StreamBuilder& Raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

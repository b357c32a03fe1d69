#pragma once

// Bounded little-endian reading and writing of stored bytes. A read that would pass the end
// fails and moves nothing, so damaged data can only end a parse, never overrun it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/stream.h"

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }
  std::string_view Rest() const { return bytes_.substr(position_); }

  bool Bytes(size_t count, std::string_view& out) {
    if (count > Remaining()) return false;
    out = bytes_.substr(position_, count);
    position_ += count;
    return true;
  }

  bool Skip(size_t count) {
    std::string_view ignored;
    return Bytes(count, ignored);
  }

  template <typename Value>
  requires std::is_trivially_copyable_v<Value>
  bool Read(Value& value) {
    std::string_view raw;
    if (!Bytes(sizeof value, raw)) return false;
    std::memcpy(&value, raw.data(), sizeof value);
    return true;
  }

  /// A signed 32-bit count that must not be negative nor pass the end.
  bool Count(size_t& count) {
    std::int32_t stored = 0;
    if (!Read(stored) || stored < 0 || static_cast<size_t>(stored) > Remaining()) return false;
    count = static_cast<size_t>(stored);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

template <typename Value>
requires std::is_trivially_copyable_v<Value>
void AppendValue(std::string& bytes, const Value& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A signed 32-bit count, then the bytes.
inline void AppendCounted(std::string& bytes, std::string_view counted) {
  AppendValue(bytes, static_cast<std::int32_t>(counted.size()));
  bytes += counted;
}

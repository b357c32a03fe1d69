#pragma once

// Stored bytes are held in std::string and std::string_view, like texts.

#include <bit>
#include <string>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "stored numbers are little-endian");

class TStream {
 public:
  virtual ~TStream() = default;

  /// Returns how many bytes were read: fewer than `count` only at the end.
  virtual size_t Read(void* buffer, size_t count) = 0;
  /// Writes all of the bytes or throws.
  virtual void Write(std::string_view bytes) = 0;
  virtual size_t Remaining() const = 0;

  /// These throw EStreamError when the stream ends early, before anything is allocated.
  void ReadBuffer(void* buffer, size_t count);
  std::string ReadBytes(size_t count);

  template <typename Value>
  requires std::is_trivially_copyable_v<Value> Value ReadValue() {
    Value value{};
    ReadBuffer(&value, sizeof value);
    return value;
  }

  template <typename Value>
  requires std::is_trivially_copyable_v<Value>
  void WriteValue(const Value& value) {
    Write({reinterpret_cast<const char*>(&value), sizeof value});
  }
};

/// Reads its bytes from the start; writing appends to them.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  size_t Remaining() const override { return bytes_.size() - position_; }

  size_t Position() const { return position_; }
  /// Throws EStreamError for a position beyond the end.
  void Seek(size_t position);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

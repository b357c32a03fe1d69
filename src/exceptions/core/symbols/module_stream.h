#pragma once

// A read-only stream over module memory that it does not own: images, resources, code.

#include <cstddef>
#include <cstdint>

#include "platform/runtime/stream.h"

class THModuleStream : public TStream {
 public:
  /// The stream reaches as far as a positive 32-bit size does; reads test the memory first.
  explicit THModuleStream(const void* memory) : memory_(static_cast<const char*>(memory)) {}

  size_t Read(void* buffer, size_t count) override;
  void Write(std::string_view bytes) override;
  size_t Remaining() const override { return kSize - position_; }

  size_t Position() const { return position_; }
  void Seek(size_t position);

  /// True when all `count` bytes at the position are readable and were read; unreadable memory
  /// gives false and reads nothing.
  bool ReadChecked(void* buffer, size_t count);

 private:
  static constexpr size_t kSize = 0x7FFFFFFF;
  const char* memory_;
  size_t position_ = 0;
};

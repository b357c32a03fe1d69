#pragma once

// The one record that carries a line: a length byte and up to 254 ANSI characters.

#include <cstddef>
#include <string>
#include <string_view>

/// Every message declares this size, whatever the length byte says.
inline constexpr std::size_t kLogRecordSize = 255;
inline constexpr std::size_t kMaxLogText = kLogRecordSize - 1;

class TLogMsg {
 public:
  /// Keeps at most kMaxLogText characters; longer text is cut.
  void Assign(std::string_view text);
  std::string_view Text() const;

  const void* Data() const { return bytes_; }

 private:
  unsigned char bytes_[kLogRecordSize] = {};
};

/// The text of a record that another process sent: never more than the `size` bytes that came
/// with it hold, whatever its length byte claims. Null data or a size of 0 give nothing.
std::string ReadLogRecord(const void* data, std::size_t size);

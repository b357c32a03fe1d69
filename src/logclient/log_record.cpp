#include "logclient/log_record.h"

#include <algorithm>
#include <cstring>

void TLogMsg::Assign(std::string_view text) {
  const std::size_t length = std::min(text.size(), kMaxLogText);
  bytes_[0] = static_cast<unsigned char>(length);
  std::memcpy(bytes_ + 1, text.data(), length);
}

std::string_view TLogMsg::Text() const {
  return {reinterpret_cast<const char*>(bytes_ + 1), bytes_[0]};
}

std::string ReadLogRecord(const void* data, std::size_t size) {
  if (!data || size == 0) return {};
  const auto* bytes = static_cast<const unsigned char*>(data);
  const std::size_t length = std::min<std::size_t>(bytes[0], size - 1);
  return {reinterpret_cast<const char*>(bytes + 1), length};
}

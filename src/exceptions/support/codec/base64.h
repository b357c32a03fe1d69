#pragma once

// Base64 of RFC 4648 (alphabet A-Z a-z 0-9 + /, "=" padding), as one line without breaks:
// callers that need lines of limited length split the text themselves. There is no decoder.

#include <cstddef>
#include <string>
#include <string_view>

/// 4 characters for every 3 bytes begun.
constexpr size_t Base64EncodedSize(size_t length) {
  return (length + 2) / 3 * 4;
}

std::string BufferToBase64(const void* address, size_t length);

/// The text's bytes as they stand, NULs and bytes above 127 included.
inline std::string TextToBase64(std::string_view text) {
  return BufferToBase64(text.data(), text.size());
}

#pragma once

// The MD5 digest of RFC 1321.

#include <array>
#include <cstddef>
#include <cstdint>

using MD5Digest = std::array<std::uint8_t, 16>;

MD5Digest MD5Buffer(const void* address, size_t length);

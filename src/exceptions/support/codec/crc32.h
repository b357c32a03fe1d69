#pragma once

#include <cstddef>
#include <cstdint>

/// The CRC-32 of gzip and IEEE 802.3 (reflected, polynomial 0xEDB88320). 0 for no bytes and for
/// no address.
std::uint32_t Crc32Buffer(const void* address, size_t length);

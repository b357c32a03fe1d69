#include "exceptions/support/codec/crc32.h"

#include <zlib.h>

std::uint32_t Crc32Buffer(const void* address, size_t length) {
  if (!address) return 0;
  return static_cast<std::uint32_t>(
      crc32_z(crc32_z(0, nullptr, 0), static_cast<const Bytef*>(address), length));
}

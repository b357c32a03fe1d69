#pragma once

// Takes our archives apart again, independently of the code that builds them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/support/codec/crc32.h"
#include "exceptions/support/codec/gzip_file.h"
#include "platform/runtime/stream.h"

inline std::string Gunzip(const std::string& gzip) {
  TMemoryStream source(gzip), content;
  GunzipStream(source, content);
  EXPECT_EQ(source.Remaining(), 0U);
  return content.Bytes();
}

inline std::string Field(const std::string& header, size_t offset, size_t width) {
  return header.substr(offset, width);
}

struct TarEntry {
  std::string header;  // the whole 512-byte block
  std::string data;
};

/// Entries up to the first zero block; two zero blocks end the stream.
inline std::vector<TarEntry> TarEntries(const std::string& tar) {
  std::vector<TarEntry> entries;
  size_t offset = 0;
  while (offset + 512 <= tar.size() && tar.compare(offset, 512, std::string(512, '\0')) != 0) {
    TarEntry entry{tar.substr(offset, 512), {}};
    const size_t size = std::stoul(Field(entry.header, 124, 12), nullptr, 8);
    entry.data = tar.substr(offset + 512, size);
    offset += 512 + (size + 511) / 512 * 512;
    entries.push_back(std::move(entry));
  }
  EXPECT_EQ(offset + 1024, tar.size()) << "two zero blocks end the stream";
  EXPECT_EQ(tar.substr(offset), std::string(1024, '\0'));
  return entries;
}

/// A gzip member with the given header flags and fields around bare deflate data, as other
/// programs write them.
inline std::string ForeignGzip(std::string_view content, std::string_view deflate_data,
                               std::uint8_t flags, std::string_view extra = {},
                               std::string_view name = {}, std::string_view comment = {}) {
  std::string bytes = {'\x1F', '\x8B', 8, static_cast<char>(flags), 1, 2, 3, 4, 2, 3};
  auto add16 = [&bytes](std::uint32_t value) {
    bytes += static_cast<char>(value);
    bytes += static_cast<char>(value >> 8);
  };
  if (flags & 0x04) {
    add16(static_cast<std::uint32_t>(extra.size()));
    bytes += extra;
  }
  if (flags & 0x08) (bytes += name) += '\0';
  if (flags & 0x10) (bytes += comment) += '\0';
  if (flags & 0x02) add16(Crc32Buffer(bytes.data(), bytes.size()));
  bytes += deflate_data;
  const std::uint32_t crc = Crc32Buffer(content.data(), content.size());
  add16(crc);
  add16(crc >> 16);
  add16(static_cast<std::uint32_t>(content.size()));
  add16(static_cast<std::uint32_t>(content.size()) >> 16);
  return bytes;
}

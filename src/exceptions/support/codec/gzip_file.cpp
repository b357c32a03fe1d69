#include "exceptions/support/codec/gzip_file.h"

#include <cstdint>

#include "exceptions/support/codec/compression.h"
#include "exceptions/support/codec/crc32.h"
#include "platform/runtime/exception.h"

namespace {

constexpr std::uint8_t kId1 = 0x1F, kId2 = 0x8B;
constexpr std::uint8_t kDeflate = 8;
constexpr std::uint8_t kOsFat = 0;
constexpr size_t kHeaderSize = 10;
constexpr size_t kFlagsOffset = 3;
constexpr size_t kTrailerSize = 8;
constexpr size_t kZlibHeaderSize = 2, kZlibTrailerSize = 4;

// Header flags.
constexpr std::uint8_t kHeaderCheck = 0x02;
constexpr std::uint8_t kExtraField = 0x04;
constexpr std::uint8_t kFileName = 0x08;
constexpr std::uint8_t kComment = 0x10;
constexpr std::uint8_t kReservedFlags = 0xE0;

constexpr char kNotGzip[] = "The data is not in gzip format";
constexpr char kCutShort[] = "The gzip data ends early";
constexpr char kDamaged[] = "The gzip data is damaged";

void AppendLittleEndian32(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> 8 * i);
}

std::uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t count) {
  std::uint32_t value = 0;
  for (size_t i = count; i-- > 0;)
    value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

/// Reads the header that starts `data`; the offset of the deflate data behind it.
size_t SkipHeader(std::string_view data) {
  if (data.size() < kHeaderSize) throw EStreamError(data.empty() ? kNotGzip : kCutShort);
  if (static_cast<std::uint8_t>(data[0]) != kId1 || static_cast<std::uint8_t>(data[1]) != kId2 ||
      data[2] != kDeflate) {
    throw EStreamError(kNotGzip);
  }
  const auto flags = static_cast<std::uint8_t>(data[kFlagsOffset]);
  if (flags & kReservedFlags) throw EStreamError(kNotGzip);

  size_t offset = kHeaderSize;
  if (flags & kExtraField) {
    if (data.size() - offset < 2) throw EStreamError(kCutShort);
    const size_t length = LittleEndian(data, offset, 2);
    offset += 2;
    if (data.size() - offset < length) throw EStreamError(kCutShort);
    offset += length;
  }
  for (const std::uint8_t text_flag : {kFileName, kComment}) {
    if (!(flags & text_flag)) continue;
    const size_t end = data.find('\0', offset);
    if (end == std::string_view::npos) throw EStreamError(kCutShort);
    offset = end + 1;
  }
  if (flags & kHeaderCheck) {
    if (data.size() - offset < 2) throw EStreamError(kCutShort);
    const std::uint32_t expected = Crc32Buffer(data.data(), offset) & 0xFFFF;
    if (LittleEndian(data, offset, 2) != expected) throw EStreamError(kDamaged);
    offset += 2;
  }
  return offset;
}

}  // namespace

std::string GzipBytes(std::string_view content, std::string_view member_name) {
  std::string bytes = {static_cast<char>(kId1), static_cast<char>(kId2), kDeflate,
                       static_cast<char>(kFileName)};
  AppendLittleEndian32(bytes, 0);  // no modification time
  bytes += '\0';                   // no extra flags
  bytes += static_cast<char>(kOsFat);
  bytes += member_name;
  bytes += '\0';

  // zlib's stream without its own header and check value is the bare deflate data.
  const std::string zlib_stream = DeflateBuffer(content);
  bytes.append(zlib_stream, kZlibHeaderSize,
               zlib_stream.size() - kZlibHeaderSize - kZlibTrailerSize);
  AppendLittleEndian32(bytes, Crc32Buffer(content.data(), content.size()));
  AppendLittleEndian32(bytes, static_cast<std::uint32_t>(content.size()));
  return bytes;
}

void GunzipStream(TMemoryStream& source, TStream& destination) {
  const std::string_view data = std::string_view(source.Bytes()).substr(source.Position());
  const size_t deflate_start = SkipHeader(data);

  const InflateResult inflated = InflateRawBuffer(data.substr(deflate_start));
  destination.Write(inflated.bytes);
  if (!inflated.complete)
    throw EStreamError(inflated.consumed == data.size() - deflate_start ? kCutShort : kDamaged);

  const size_t trailer = deflate_start + inflated.consumed;
  if (data.size() - trailer < kTrailerSize) throw EStreamError(kCutShort);
  const std::uint32_t crc = LittleEndian(data, trailer, 4);
  const std::uint32_t length = LittleEndian(data, trailer + 4, 4);
  if (crc != Crc32Buffer(inflated.bytes.data(), inflated.bytes.size()) ||
      length != static_cast<std::uint32_t>(inflated.bytes.size())) {
    throw EStreamError(kDamaged);
  }
  source.Seek(source.Position() + trailer + kTrailerSize);
}

#include "exceptions/core/symbols/embedded_data.h"

#include <cstring>

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/support/codec/block_cipher.h"
#include "exceptions/support/codec/compression.h"

namespace {

/// An inflated block counts only when it is whole and holds something; a wrong check value
/// does not make it less whole.
std::optional<std::string> InflateWhole(std::string_view packed) {
  InflateResult result = InflateBuffer(packed, CheckValue::Ignored);
  if (!result.complete || result.bytes.empty()) return std::nullopt;
  return std::move(result.bytes);
}

bool ReadOptions(ByteReader& reader, std::uint16_t version, const OptionsReader& read_options,
                 std::string& options) {
  const std::optional<size_t> size = read_options(reader.Rest(), version);
  std::string_view bytes;
  if (!size || !reader.Bytes(*size, bytes)) return false;
  options = bytes;
  return true;
}

bool ReadDebugInformation(ByteReader& reader, std::optional<std::string>& debug_information) {
  size_t size = 0;
  std::string_view bytes;
  if (!reader.Count(size) || !reader.Bytes(size, bytes)) return false;
  debug_information = std::string(bytes);
  return true;
}

/// The counted debug information that begins an inflated block, which it takes over: a module's
/// debug information runs to megabytes.
bool TakeDebugInformation(std::string block, std::optional<std::string>& debug_information) {
  ByteReader reader(block);
  size_t size = 0;
  std::string_view bytes;
  if (!reader.Count(size) || !reader.Bytes(size, bytes)) return false;
  block.erase(0, reader.Position() - size);
  block.resize(size);
  debug_information = std::move(block);
  return true;
}

bool ReadProtectedBody(ByteReader& reader, const OptionsReader& read_options,
                       bool with_debug_information, EmbeddedData& data) {
  size_t size = 0;
  std::string_view bytes;
  if (!reader.Count(size) || !reader.Bytes(size, bytes)) return false;
  data.symbol_table = bytes;
  if (!reader.Count(size) || !reader.Bytes(size, bytes)) return false;
  const std::optional<std::string> options = InflateWhole(bytes);
  if (!options) return false;
  ByteReader options_reader(*options);
  if (!ReadOptions(options_reader, data.version, read_options, data.options)) return false;
  if (!reader.Bytes(kPasswordCheckSize, bytes)) return false;
  data.password_check = bytes;
  if (!with_debug_information) return true;
  std::optional<std::string> debug = InflateWhole(reader.Rest());
  return debug && TakeDebugInformation(std::move(*debug), data.debug_information);
}

/// Options, then the debug information: the body of the early layouts and of the trailer.
bool ReadPlainBody(ByteReader& reader, const OptionsReader& read_options,
                   bool with_debug_information, EmbeddedData& data) {
  if (!ReadOptions(reader, data.version, read_options, data.options)) return false;
  return !with_debug_information || ReadDebugInformation(reader, data.debug_information);
}

std::string PlainBody(const EmbeddedData& data) {
  std::string body = data.options;
  AppendCounted(body, data.debug_information.value_or(std::string()));
  return body;
}

std::string PasswordCheck(std::string_view password) {
  std::string check(kPasswordCheckSize, '\0');
  std::memcpy(check.data(), &kEmbeddedDataMagic, kPasswordCheckSize);
  EncipherBlocks(CipherKeyFromPassword(password), check.data(), check.data(), check.size());
  return check;
}

}  // namespace

std::optional<EmbeddedData> ParseEmbeddedResource(std::string_view resource,
                                                  const OptionsReader& read_options,
                                                  bool with_debug_information) {
  ByteReader reader(resource);
  std::uint32_t magic = 0;
  EmbeddedData data;
  if (!reader.Read(magic) || magic != kEmbeddedDataMagic || !reader.Read(data.version) ||
      !reader.Read(data.date))
    return std::nullopt;

  bool read = false;
  if (data.version >= kProtectedDataLayout) {
    read = ReadProtectedBody(reader, read_options, with_debug_information, data);
  } else if (data.version >= kPackedDataLayout) {
    const std::optional<std::string> body = InflateWhole(reader.Rest());
    if (body) {
      ByteReader body_reader(*body);
      read = ReadPlainBody(body_reader, read_options, with_debug_information, data);
    }
  } else {
    read = ReadPlainBody(reader, read_options, with_debug_information, data);
  }
  if (!read) return std::nullopt;
  return data;
}

std::string BuildEmbeddedResource(const EmbeddedData& data, std::string_view password) {
  std::string resource;
  AppendValue(resource, kEmbeddedDataMagic);
  AppendValue(resource, data.version);
  AppendValue(resource, data.date);
  if (data.version >= kProtectedDataLayout) {
    AppendCounted(resource, data.symbol_table);
    AppendCounted(resource, DeflateBuffer(data.options));
    resource += PasswordCheck(password);
    std::string debug;
    AppendCounted(debug, data.debug_information.value_or(std::string()));
    resource += DeflateBuffer(debug);
  } else if (data.version >= kPackedDataLayout) {
    resource += DeflateBuffer(PlainBody(data));
  } else {
    resource += PlainBody(data);
  }
  return resource;
}

bool PasswordCheckPasses(std::string_view check, std::string_view password) {
  if (check.size() != kPasswordCheckSize) return false;
  std::uint32_t plain = 0;
  DecipherBlocks(CipherKeyFromPassword(password), check.data(), &plain, sizeof plain);
  return plain == kEmbeddedDataMagic;
}

std::optional<size_t> TrailerDataSize(std::string_view last_bytes) {
  ByteReader reader(last_bytes);
  std::int32_t size = 0;
  std::uint32_t magic = 0;
  if (last_bytes.size() != kTrailerTailSize || !reader.Read(size) || !reader.Read(magic) ||
      magic != kEmbeddedDataMagic || size < 0)
    return std::nullopt;
  return static_cast<size_t>(size);
}

std::optional<EmbeddedData> ParseTrailerData(std::string_view data_bytes,
                                             const OptionsReader& read_options,
                                             bool with_debug_information) {
  ByteReader reader(data_bytes);
  EmbeddedData data;
  if (!reader.Read(data.version) || !reader.Read(data.date) ||
      !ReadPlainBody(reader, read_options, with_debug_information, data))
    return std::nullopt;
  return data;
}

std::string BuildDataTrailer(const EmbeddedData& data) {
  std::string trailer;
  AppendValue(trailer, data.version);
  AppendValue(trailer, data.date);
  trailer += PlainBody(data);
  AppendValue(trailer, static_cast<std::int32_t>(trailer.size()));
  AppendValue(trailer, kEmbeddedDataMagic);
  return trailer;
}

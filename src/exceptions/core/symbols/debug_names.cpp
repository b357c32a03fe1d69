#include "exceptions/core/symbols/debug_names.h"

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/core/symbols/embedded_data.h"
#include "exceptions/support/codec/base64.h"

namespace {

constexpr std::uint8_t kScrambleKey = 0x4D;
constexpr std::uint16_t kQualifiedNamesLayout = 502;
constexpr std::uint8_t kQualifiedBit = 0x80;
constexpr size_t kMaxQualifiedPart = 0x7F;

std::string Scrambled(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(c ^ kScrambleKey);
  return result;
}

/// A name too long to be stored is cut before its last part (a class's procedure), which stays.
std::string KeepLastPart(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (name.size() <= kMaxDebugNameLength || dot == std::string_view::npos ||
      name.size() - dot > kMaxQualifiedPart)
    return std::string(name);
  return std::string(name.substr(0, kMaxDebugNameLength - (name.size() - dot))) +
         std::string(name.substr(dot));
}

}  // namespace

DebugNameCodec::DebugNameCodec(std::uint16_t version, std::string_view password,
                               bool password_valid)
    : version_(version), password_valid_(password_valid), key_(CipherKeyFromPassword(password)) {}

std::string DebugNameCodec::Decode(std::string_view stored) const {
  if (version_ < kProtectedDataLayout) return Scrambled(stored);
  if (!password_valid_) {
    if (stored.empty()) return {};
    return ("?" + TextToBase64(stored)).substr(0, kMaxDebugNameLength);
  }
  std::string plain(stored.size(), '\0');
  DecipherBlocks(key_, stored.data(), plain.data(), stored.size());
  return plain;
}

std::string DebugNameCodec::Encode(std::string_view plain) const {
  if (version_ < kProtectedDataLayout) return Scrambled(plain);
  std::string stored(plain.size(), '\0');
  EncipherBlocks(key_, plain.data(), stored.data(), plain.size());
  return stored;
}

std::optional<std::string> DebugNameCodec::Read(ByteReader& reader) const {
  std::string name;
  for (bool more = true; more;) {
    std::uint8_t length = 0;
    std::string_view stored;
    if (!reader.Read(length)) return std::nullopt;
    more = version_ >= kQualifiedNamesLayout && (length & kQualifiedBit);
    if (more) length &= ~kQualifiedBit;
    if (!reader.Bytes(length, stored)) return std::nullopt;
    // A longer name is cut; the parts past the cut are still read, to find the name's end.
    if (name.size() > kMaxDebugNameLength) continue;
    name += Decode(stored);
    if (more) name += '.';
  }
  if (name.size() > kMaxDebugNameLength) name.resize(kMaxDebugNameLength);
  return name;
}

bool DebugNameCodec::Skip(ByteReader& reader) const {
  for (bool more = true; more;) {
    std::uint8_t length = 0;
    if (!reader.Read(length)) return false;
    more = version_ >= kQualifiedNamesLayout && (length & kQualifiedBit);
    if (more) length &= ~kQualifiedBit;
    if (!reader.Skip(length)) return false;
  }
  return true;
}

void DebugNameCodec::Write(std::string& bytes, std::string_view whole) const {
  const bool qualified = version_ >= kQualifiedNamesLayout;
  const std::string bounded = qualified ? KeepLastPart(whole) : std::string(whole);
  std::string_view name = std::string_view(bounded).substr(0, kMaxDebugNameLength);
  const size_t part_limit = qualified ? kMaxQualifiedPart : kMaxDebugNameLength;
  while (name.size() > part_limit) {
    size_t dot = qualified ? name.rfind('.', part_limit) : std::string_view::npos;
    size_t part = dot;
    if (dot == std::string_view::npos || dot == 0) {
      // A part too long for its length byte is cut; the parts after it keep their places.
      dot = qualified ? name.find('.', part_limit) : std::string_view::npos;
      if (dot == std::string_view::npos) break;
      part = part_limit;
    }
    const std::string stored = Encode(name.substr(0, part));
    bytes += static_cast<char>(stored.size() | kQualifiedBit);
    bytes += stored;
    name.remove_prefix(dot + 1);
  }
  const std::string stored = Encode(name.substr(0, part_limit));
  bytes += static_cast<char>(stored.size());
  bytes += stored;
}

#include "exceptions/support/codec/base64.h"

#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr unsigned kSextetMask = 0x3F;

}  // namespace

std::string BufferToBase64(const void* address, size_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(address);
  std::string text(Base64EncodedSize(length), kPadding);
  char* out = text.data();
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    *out++ = kAlphabet[group >> 18];
    *out++ = kAlphabet[group >> 12 & kSextetMask];
    *out++ = kAlphabet[group >> 6 & kSextetMask];
    *out++ = kAlphabet[group & kSextetMask];
  }
  const size_t rest = length - i;
  if (rest > 0) {
    // The padding is already in place; only the characters that carry bits are written.
    const std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    *out++ = kAlphabet[group >> 18];
    *out++ = kAlphabet[group >> 12 & kSextetMask];
    if (rest == 2) *out = kAlphabet[group >> 6 & kSextetMask];
  }
  return text;
}

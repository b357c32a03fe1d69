#include "exceptions/support/codec/md5.h"

#include <bit>
#include <cstring>

namespace {

constexpr size_t kBlockSize = 64;
constexpr size_t kLengthFieldSize = 8;
constexpr std::uint8_t kPaddingStart = 0x80;
constexpr std::uint32_t kInitialState[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

// Per step: the shift, and the additive constant floor(abs(sin(step + 1)) * 2^32).
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
constexpr std::uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteLittleEndian32(std::uint32_t value, std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> 8 * i);
}

/// One 64-byte step of the digest.
void MD5Transform(std::uint32_t state[4], const std::uint8_t* block) {
  std::uint32_t words[16];
  for (int i = 0; i < 16; ++i) words[i] = ReadLittleEndian32(block + 4 * i);

  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    std::uint32_t mixed;
    int word;
    switch (round) {
      case 0:
        mixed = (b & c) | (~b & d);
        word = step;
        break;
      case 1:
        mixed = (d & b) | (~d & c);
        word = (5 * step + 1) % 16;
        break;
      case 2:
        mixed = b ^ c ^ d;
        word = (3 * step + 5) % 16;
        break;
      default:
        mixed = c ^ (b | ~d);
        word = 7 * step % 16;
        break;
    }
    const std::uint32_t rotated =
        std::rotl(a + mixed + kSines[step] + words[word], kShifts[round][step % 4]);
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

MD5Digest MD5Buffer(const void* address, size_t length) {
  std::uint32_t state[4];
  std::memcpy(state, kInitialState, sizeof state);

  const auto* bytes = static_cast<const std::uint8_t*>(address);
  const size_t whole = length - length % kBlockSize;
  for (size_t offset = 0; offset < whole; offset += kBlockSize) MD5Transform(state, bytes + offset);

  // The rest, the 0x80 marker and the bit length fill one last block, or two when the length
  // no longer fits behind the rest.
  std::uint8_t tail[2 * kBlockSize] = {};
  const size_t rest = length - whole;
  if (rest > 0) std::memcpy(tail, bytes + whole, rest);
  tail[rest] = kPaddingStart;
  const size_t tail_size = rest + 1 + kLengthFieldSize <= kBlockSize ? kBlockSize : 2 * kBlockSize;
  const std::uint64_t bits = static_cast<std::uint64_t>(length) * 8;
  WriteLittleEndian32(static_cast<std::uint32_t>(bits), tail + tail_size - kLengthFieldSize);
  WriteLittleEndian32(static_cast<std::uint32_t>(bits >> 32), tail + tail_size - 4);
  for (size_t offset = 0; offset < tail_size; offset += kBlockSize)
    MD5Transform(state, tail + offset);

  MD5Digest digest;
  for (int i = 0; i < 4; ++i) WriteLittleEndian32(state[i], digest.data() + 4 * i);
  return digest;
}

#include "exceptions/support/codec/block_cipher.h"

#include <cstring>

#include "exceptions/support/codec/md5.h"

namespace {

using Block = std::array<std::uint8_t, kCipherBlockSize>;

constexpr std::uint32_t kDelta = 0x9E3779B9;
constexpr int kRounds = 32;
constexpr std::uint32_t kFinalSum = kDelta * kRounds;  // modulo 2^32

// Where every chain starts: enciphering and deciphering have to agree on it.
constexpr Block kInitialChainingBlock = {0x5A, 0x72, 0x4B, 0x65, 0x6C, 0x6D, 0x61, 0x72};

CipherKey process_key{};

std::uint32_t ReadBigEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

void WriteBigEndian32(std::uint32_t value, std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The round adds its four terms where the textbook round XORs them.
std::uint32_t Mix(std::uint32_t word, std::uint32_t sum, std::uint32_t first_key,
                  std::uint32_t second_key) {
  return (word << 4) + (word ^ first_key) + ((word >> 5) ^ sum) + second_key;
}

Block Encipher(const CipherKey& key, const Block& block) {
  std::uint32_t y = ReadBigEndian32(block.data()), z = ReadBigEndian32(block.data() + 4);
  std::uint32_t sum = 0;
  for (int round = 0; round < kRounds; ++round) {
    sum += kDelta;
    y += Mix(z, sum, key[0], key[1]);
    z += Mix(y, sum, key[2], key[3]);
  }
  Block result;
  WriteBigEndian32(y, result.data());
  WriteBigEndian32(z, result.data() + 4);
  return result;
}

Block Decipher(const CipherKey& key, const Block& block) {
  std::uint32_t y = ReadBigEndian32(block.data()), z = ReadBigEndian32(block.data() + 4);
  std::uint32_t sum = kFinalSum;
  for (int round = 0; round < kRounds; ++round) {
    z -= Mix(y, sum, key[2], key[3]);
    y -= Mix(z, sum, key[0], key[1]);
    sum -= kDelta;
  }
  Block result;
  WriteBigEndian32(y, result.data());
  WriteBigEndian32(z, result.data() + 4);
  return result;
}

Block LoadBlock(const std::uint8_t* bytes) {
  Block block;
  std::memcpy(block.data(), bytes, block.size());
  return block;
}

Block Xor(Block left, const Block& right) {
  for (size_t i = 0; i < left.size(); ++i) left[i] ^= right[i];
  return left;
}

/// The bytes after the last whole block: XORed with the enciphered chaining block, either way.
void XorTail(const CipherKey& key, const Block& chaining, const std::uint8_t* source,
             std::uint8_t* destination, size_t count) {
  const Block pad = Encipher(key, chaining);
  for (size_t i = 0; i < count; ++i) destination[i] = source[i] ^ pad[i];
}

}  // namespace

CipherKey CipherKeyFromPassword(std::string_view password) {
  const MD5Digest digest = MD5Buffer(password.data(), password.size());
  CipherKey key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = ReadBigEndian32(digest.data() + 4 * i);
  return key;
}

void EncipherBlock(const CipherKey& key, const void* source, void* destination) {
  const Block result = Encipher(key, LoadBlock(static_cast<const std::uint8_t*>(source)));
  std::memcpy(destination, result.data(), result.size());
}

void DecipherBlock(const CipherKey& key, const void* source, void* destination) {
  const Block result = Decipher(key, LoadBlock(static_cast<const std::uint8_t*>(source)));
  std::memcpy(destination, result.data(), result.size());
}

void EncipherBlocks(const CipherKey& key, const void* source, void* destination, size_t length) {
  const auto* in = static_cast<const std::uint8_t*>(source);
  auto* out = static_cast<std::uint8_t*>(destination);
  Block chaining = kInitialChainingBlock;
  for (; length >= kCipherBlockSize; length -= kCipherBlockSize) {
    chaining = Encipher(key, Xor(LoadBlock(in), chaining));
    std::memcpy(out, chaining.data(), chaining.size());
    in += kCipherBlockSize;
    out += kCipherBlockSize;
  }
  XorTail(key, chaining, in, out, length);
}

void DecipherBlocks(const CipherKey& key, const void* source, void* destination, size_t length) {
  const auto* in = static_cast<const std::uint8_t*>(source);
  auto* out = static_cast<std::uint8_t*>(destination);
  Block chaining = kInitialChainingBlock;
  for (; length >= kCipherBlockSize; length -= kCipherBlockSize) {
    const Block enciphered = LoadBlock(in);  // taken before an in-place write overwrites it
    const Block plain = Xor(Decipher(key, enciphered), chaining);
    std::memcpy(out, plain.data(), plain.size());
    chaining = enciphered;
    in += kCipherBlockSize;
    out += kCipherBlockSize;
  }
  XorTail(key, chaining, in, out, length);
}

void SetCipherPassword(std::string_view password) {
  process_key = CipherKeyFromPassword(password);
}

void DecipherBlocks(const void* source, void* destination, size_t length) {
  DecipherBlocks(process_key, source, destination, length);
}

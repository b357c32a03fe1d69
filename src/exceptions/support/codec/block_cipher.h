#pragma once

// The cipher of the protected debug-information records: a 64-bit block cipher keyed by the MD5
// of a password, chained from block to block, with the bytes after the last whole block XORed
// with an enciphered copy of the chaining block. The embed tool enciphers, the program deciphers.
//
// A block is read as two 32-bit words in big-endian byte order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t kCipherBlockSize = 8;

using CipherKey = std::array<std::uint32_t, 4>;

/// The MD5 digest of the password's bytes, as four big-endian words.
CipherKey CipherKeyFromPassword(std::string_view password);

/// One block each way. Source and destination may be the same.
void EncipherBlock(const CipherKey& key, const void* source, void* destination);
void DecipherBlock(const CipherKey& key, const void* source, void* destination);

/// `length` bytes each way, any length. Source and destination may be the same buffer.
void EncipherBlocks(const CipherKey& key, const void* source, void* destination, size_t length);
void DecipherBlocks(const CipherKey& key, const void* source, void* destination, size_t length);

// The process-wide key of the debug-information reader. Setting it and deciphering with it must
// not overlap between threads.
void SetCipherPassword(std::string_view password);
void DecipherBlocks(const void* source, void* destination, size_t length);

#include <gtest/gtest.h>

#include <string>

#include "exceptions/support/codec/block_cipher.h"
#include "test_bytes.h"

namespace {

// Computed apart from this code, from the description of the round, the key and the chaining.
TEST(BlockCipher, KnownAnswers) {
  const CipherKey key = CipherKeyFromPassword("Secret");
  EXPECT_EQ(key, (CipherKey{0x1E6947AC, 0x7FB3A952, 0x9A9726EB, 0x692C8CC5}));

  const std::string plain_block("\x00\x01\x02\x03\x04\x05\x06\x07", 8);
  std::string block(8, '\0');
  EncipherBlock(key, plain_block.data(), block.data());
  EXPECT_EQ(Hex(block), "5749b7b5ed8b1ebc");

  // Two chained blocks and a tail of four bytes.
  const std::string plain = "OLDATA:0123456789abc";
  std::string enciphered(plain.size(), '\0');
  EncipherBlocks(key, plain.data(), enciphered.data(), plain.size());
  EXPECT_EQ(Hex(enciphered), "19038b6ef864eb40cc85d2ccc31e34b7f0a45a9c");

  // The password check of an embedded record keyed with the empty password.
  const std::string magic("\x10\xAB\x0F\x00", 4);
  std::string check(4, '\0');
  EncipherBlocks(CipherKeyFromPassword(""), magic.data(), check.data(), check.size());
  EXPECT_EQ(Hex(check), "d20e7f88");
}

TEST(BlockCipher, DecipheringUndoesEncipheringAtEveryLength) {
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    const CipherKey key = CipherKeyFromPassword(RandomBytes(seed, seed));
    std::string block = RandomBytes(8, seed + 100), copy = block;
    EncipherBlock(key, block.data(), block.data());
    EXPECT_NE(block, copy);
    DecipherBlock(key, block.data(), block.data());
    EXPECT_EQ(block, copy);
  }
  const CipherKey key = CipherKeyFromPassword("p");
  for (size_t length = 0; length <= 41; ++length) {
    const std::string plain = RandomBytes(length, static_cast<std::uint32_t>(length));
    std::string enciphered(length, '\0');
    EncipherBlocks(key, plain.data(), enciphered.data(), length);
    if (length > 0) {
      EXPECT_NE(enciphered, plain) << length;
    }

    std::string apart(length, '\0'), in_place = enciphered;
    DecipherBlocks(key, enciphered.data(), apart.data(), length);
    DecipherBlocks(key, in_place.data(), in_place.data(), length);
    EXPECT_EQ(apart, plain) << length;
    EXPECT_EQ(in_place, plain) << length;
  }
}

TEST(BlockCipher, TailIsXoredWithTheEncipheredLastBlock) {
  const CipherKey key = CipherKeyFromPassword("tail");
  const std::string source = RandomBytes(20, 7);
  std::string plain(20, '\0');
  DecipherBlocks(key, source.data(), plain.data(), source.size());

  std::string pad(8, '\0');
  EncipherBlock(key, source.data() + 8, pad.data());
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(plain[16 + i], source[16 + i] ^ pad[i]) << i;

  // A change in one block spoils that block and the next one only.
  std::string changed = source, changed_plain(20, '\0');
  changed[0] ^= 1;
  DecipherBlocks(key, changed.data(), changed_plain.data(), changed.size());
  EXPECT_NE(changed_plain.substr(0, 8), plain.substr(0, 8));
  EXPECT_NE(changed_plain.substr(8, 8), plain.substr(8, 8));
  EXPECT_EQ(changed_plain.substr(16), plain.substr(16));
}

TEST(BlockCipher, ProcessKeyIsThePasswordsKey) {
  const std::string source = RandomBytes(13, 3);
  std::string expected(13, '\0'), actual(13, '\0');
  DecipherBlocks(CipherKeyFromPassword("one"), source.data(), expected.data(), source.size());
  SetCipherPassword("one");
  DecipherBlocks(source.data(), actual.data(), source.size());
  EXPECT_EQ(actual, expected);

  std::string untouched = "xyz";
  DecipherBlocks(untouched.data(), untouched.data(), 0);
  EXPECT_EQ(untouched, "xyz");
}

}  // namespace

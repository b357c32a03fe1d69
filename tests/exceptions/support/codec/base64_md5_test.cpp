#include <gtest/gtest.h>

#include <string>

#include "exceptions/support/codec/base64.h"
#include "exceptions/support/codec/md5.h"
#include "test_bytes.h"

namespace {

TEST(Base64, PadsTheLastGroup) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\x00\xFF\xFB\xFF", 4), "AP/7/w=="},
  };
  for (const auto& expected : cases) {
    EXPECT_EQ(TextToBase64(expected.bytes), expected.text) << expected.text;
    EXPECT_EQ(Base64EncodedSize(expected.bytes.size()), std::string(expected.text).size());
  }
}

TEST(Base64, NeverBreaksTheLine) {
  const std::string text = BufferToBase64(RandomBytes(100, 1).data(), 100);
  EXPECT_EQ(text.size(), 136U);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(BufferToBase64(nullptr, 0), "");
}

TEST(MD5, MatchesTheReferenceSuite) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890"
       "1234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& expected : cases) {
    const MD5Digest digest = MD5Buffer(expected.text.data(), expected.text.size());
    EXPECT_EQ(Hex(digest.data(), digest.size()), expected.digest) << expected.text;
  }
}

}  // namespace

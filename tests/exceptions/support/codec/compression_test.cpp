#include "exceptions/support/codec/compression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "test_bytes.h"

namespace {

/// Text with some randomness: it compresses, but not to nothing.
std::string SampleText(size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i)
    text += "line " + std::to_string(i) + ": " + Hex(RandomBytes(i % 7, i)) + "\r\n";
  return text;
}

std::string Repeated(const std::string& part, size_t times) {
  std::string whole;
  for (size_t i = 0; i < times; ++i) whole += part;
  return whole;
}

TEST(Compression, RoundTripsAsOneZlibStream) {
  const std::string cases[] = {
      "",
      "x",
      SampleText(200),
      Repeated(RandomBytes(1000, 5), 100),  // expands a hundredfold
      RandomBytes(70000, 6),                // does not compress
  };
  for (const std::string& input : cases) {
    const std::string stream = DeflateBuffer(input);
    ASSERT_GE(stream.size(), 8U);
    EXPECT_EQ(Hex(stream.substr(0, 2)), "78da") << "level 9 header";
    const InflateResult result = InflateBuffer(stream);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, stream.size());
    EXPECT_EQ(result.bytes, input);
  }
  EXPECT_LE(DeflateBuffer("").size(), 8U);
}

TEST(Compression, AWrongCheckValueYieldsTheDataButNotWhole) {
  const std::string input = SampleText(50);
  std::string stream = DeflateBuffer(input);
  stream.back() ^= 1;
  const InflateResult result = InflateBuffer(stream);
  EXPECT_EQ(result.bytes, input);
  EXPECT_FALSE(result.complete);
}

TEST(Compression, ACutStreamYieldsWhatCameBeforeTheCut) {
  const std::string input = SampleText(300);
  const std::string stream = DeflateBuffer(input);
  size_t longest_partial = 0;
  for (size_t length = 0; length <= stream.size(); ++length) {
    const InflateResult result = InflateBuffer(stream.substr(0, length));
    ASSERT_TRUE(input.starts_with(result.bytes)) << length;
    EXPECT_EQ(result.complete, length == stream.size()) << length;
    if (!result.complete) longest_partial = std::max(longest_partial, result.bytes.size());
  }
  EXPECT_GT(longest_partial, input.size() / 2) << "a cut keeps what inflated before it";
}

TEST(Compression, DamagedStreamsEndInAResult) {
  const std::string input = SampleText(100);
  const std::string zlib_stream = DeflateBuffer(input);
  const std::string raw = zlib_stream.substr(2, zlib_stream.size() - 6);
  EXPECT_EQ(InflateRawBuffer(raw).bytes, input);
  EXPECT_TRUE(InflateRawBuffer(raw).complete);

  std::mt19937 generator(42);
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = round % 2 ? zlib_stream : raw;
    for (int changes = 1 + round % 3; changes > 0; --changes)
      damaged[generator() % damaged.size()] = static_cast<char>(generator());
    const InflateResult result = round % 2 ? InflateBuffer(damaged) : InflateRawBuffer(damaged);
    EXPECT_LE(result.consumed, damaged.size());
  }
  EXPECT_FALSE(InflateBuffer("not zlib at all").complete);
  EXPECT_EQ(InflateBuffer("").bytes, "");
}

TEST(Compression, NegativeResultsRaiseZlibsText) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{-1, "file error"},          {-2, "stream error"}, {-3, "data error"},
               {-4, "insufficient memory"}, {-5, "buffer error"}, {-6, "incompatible version"},
               {-9, "zlib error -9"}};
  for (const auto& expected : cases) {
    try {
      ZCheck(expected.code);
      ADD_FAILURE() << expected.code;
    } catch (const OZlibError& error) {
      EXPECT_EQ(error.Message(), expected.text);
    }
  }
  EXPECT_EQ(ZCheck(1), 1);
  EXPECT_EQ(ZCheck(0), 0);
}

}  // namespace

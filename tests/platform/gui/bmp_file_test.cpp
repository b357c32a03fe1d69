#include "platform/gui/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/gui/image_fixtures.h"

namespace {

class BmpFixture : public testing::TestWithParam<const char*> {};

TEST_P(BmpFixture, ReadsAsImageMagickDoes) {
  const std::string name = GetParam();
  const PixelImage picture = ReadBmp(FixtureBytes(name + ".bmp"));
  const PixelImage expected = ReadPpm(FixtureBytes(name + ".ppm"));
  ASSERT_EQ(picture.Width(), expected.Width());
  ASSERT_EQ(picture.Height(), expected.Height());
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      EXPECT_EQ(picture.At(x, y), expected.At(x, y)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpFixture,
                         testing::Values("bits1", "bits4", "bits8", "bits16", "bits24", "bits32",
                                         "topdown32", "os2_bits4", "rle8", "rle4"));

TEST(BmpFile, FindsColourMasksBehindAPlainInfoHeader) {
  EXPECT_EQ(ReadBmp(FixtureBytes("bits16_masks_behind.bmp")), ReadBmp(FixtureBytes("bits16.bmp")));
}

TEST(BmpFile, WritesWhatItReads) {
  PixelImage picture(7, 3);  // 21 bytes a row: the rows need padding
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) picture.At(x, y) = MakeRgb(x * 30, y * 80, 255 - x);
  }
  const std::string file = WriteBmp(picture.View());
  EXPECT_EQ(file.size(), 14u + 40 + 3 * 24);
  EXPECT_EQ(ReadBmp(file), picture);
}

std::string Patched(std::string file, size_t offset, std::int32_t value) {
  std::memcpy(file.data() + offset, &value, sizeof value);
  return file;
}

TEST(BmpFile, RefusesDamagedFilesWithAReason) {
  const std::string good = FixtureBytes("bits8.bmp");
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a BMP", "GIF89a..............................................."},
      {"signature only", "BM"},
      {"cut in the header", good.substr(0, 30)},
      {"cut in the colour table", good.substr(0, 100)},
      {"cut in the pixels", good.substr(0, good.size() - 1)},
      {"zero width", Patched(good, 18, 0)},
      {"zero height", Patched(good, 22, 0)},
      {"negative width", Patched(good, 18, -5)},
      {"absurd size", Patched(Patched(good, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF)},
      {"large but under the side limit", Patched(Patched(good, 18, 60000), 22, 60000)},
      {"most negative height", Patched(good, 22, INT32_MIN)},
      {"unknown depth", Patched(good, 28, 7)},
      {"8 bits coded with 4-bit runs", Patched(good, 30, 2)},
      {"4-bit runs cut short", FixtureBytes("rle4.bmp").substr(0, 150)},
      {"run-length data cut short", FixtureBytes("rle8.bmp").substr(0, 200)},
      {"pixels beyond the end", Patched(good, 10, 0x7FFFFFF0)},
      {"pixels inside the header", Patched(good, 10, 20)},
      {"unknown header size", Patched(good, 14, 1000)},
  };
  for (const Case& test : cases) {
    try {
      ReadBmp(test.file);
      ADD_FAILURE() << test.what << ": read";
    } catch (const EInvalidImage& error) {
      EXPECT_NE(std::string(error.what()), "") << test.what;
    }
  }
}

}  // namespace

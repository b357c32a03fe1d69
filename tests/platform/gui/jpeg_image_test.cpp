#include "platform/gui/jpeg_image.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/image_fixtures.h"

namespace {

int Difference(Rgb a, Rgb b) {
  return std::max({std::abs(static_cast<int>(RedOf(a)) - static_cast<int>(RedOf(b))),
                   std::abs(static_cast<int>(GreenOf(a)) - static_cast<int>(GreenOf(b))),
                   std::abs(static_cast<int>(BlueOf(a)) - static_cast<int>(BlueOf(b)))});
}

int LargestDifference(const PixelImage& a, const PixelImage& b) {
  int largest = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x)
      largest = std::max(largest, Difference(a.At(x, y), b.At(x, y)));
  }
  return largest;
}

class JpegFixture : public testing::TestWithParam<const char*> {};

TEST_P(JpegFixture, ReadsAsImageMagickDoes) {
  const std::string name = GetParam();
  TJPEGImage image;
  image.LoadFromBytes(FixtureBytes(name + ".jpg"));
  const PixelImage expected = ReadPpm(FixtureBytes(name + ".ppm"));
  ASSERT_EQ(image.Bitmap().Width(), expected.Width());
  ASSERT_EQ(image.Bitmap().Height(), expected.Height());
  EXPECT_LE(LargestDifference(image.Bitmap(), expected), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegFixture,
                         testing::Values("grey", "progressive", "cmyk", "ycck"));

PixelImage Smooth(int width, int height) {
  PixelImage picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.At(x, y) = MakeRgb(x * 4, y * 4, 128);
  }
  return picture;
}

TEST(JpegImage, WritesBaselineColourThatReadsBack) {
  const PixelImage picture = Smooth(50, 30);
  TJPEGImage image;
  image.Assign(picture.View());
  const std::string file = image.SaveToBytes();
  EXPECT_NE(file.find("\xFF\xC0"), std::string::npos);  // baseline frame
  EXPECT_EQ(file.find("\xFF\xC2"), std::string::npos);  // no progressive frame
  TJPEGImage again;
  again.LoadFromBytes(file);
  EXPECT_LE(LargestDifference(again.Bitmap(), picture), 12);
}

TEST(JpegImage, RefusesDamagedFilesAndKeepsItsPicture) {
  TJPEGImage source;
  source.Assign(Smooth(64, 64).View());
  const std::string good = source.SaveToBytes();
  std::string scrambled = good;
  for (size_t i = good.size() / 3; i < good.size() - 2; i += 7) scrambled[i] ^= 0x5A;
  std::string huge = good;
  const size_t frame = huge.find("\xFF\xC0");
  huge[frame + 5] = huge[frame + 7] = '\xFF';  // 65343 x 65343
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a JPEG", "BM this is no JPEG file at all"},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the pixels", good.substr(0, good.size() / 2)},
      {"scrambled", scrambled},
      {"absurd size", huge},
  };
  for (const auto& [what, file] : cases) {
    TJPEGImage image;
    image.Assign(Smooth(3, 2).View());
    try {
      image.LoadFromBytes(file);
      ADD_FAILURE() << what << ": read";
    } catch (const EInvalidImage& error) {
      EXPECT_NE(std::string(error.what()), "") << what;
    }
    EXPECT_EQ(image.Bitmap(), Smooth(3, 2)) << what;
  }
}

}  // namespace

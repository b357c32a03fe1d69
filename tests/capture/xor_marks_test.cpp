#include "capture/xor_marks.h"

#include <gtest/gtest.h>

namespace {

int Changed(const PixelImage& a, const PixelImage& b) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) count += a.At(x, y) != b.At(x, y);
  }
  return count;
}

TEST(XorMarks, InvertEachPixelOnceAndComeOffAgain) {
  struct Case {
    TPoint a;
    TPoint b;
    int pixels;
  };
  const Case cases[] = {
      {{5, 5}, {15, 11}, 13 * 9 - 7 * 3},  // outline 3 wide round 10 x 6
      {{15, 11}, {5, 5}, 13 * 9 - 7 * 3},  // the same, drawn the other way
      {{5, 5}, {7, 11}, 5 * 9},            // the upright sides run together
      {{-3, 2}, {4, 4}, 6 * 5},            // cut at the picture's edge
  };
  for (const Case& test : cases) {
    const PixelImage before(30, 20, 0x204060);
    PixelImage picture = before;
    XorRubberBand(picture.View(), test.a, test.b);
    EXPECT_EQ(Changed(before, picture), test.pixels) << test.a.X << "," << test.a.Y;
    XorRubberBand(picture.View(), test.a, test.b);
    EXPECT_EQ(picture, before);
  }
  const PixelImage before(30, 20, 0x204060);
  PixelImage picture = before;
  XorGuideLine(picture.View(), {7, 3});
  EXPECT_EQ(Changed(before, picture), 30 + 20 - 2);  // the crossing twice
  EXPECT_EQ(picture.At(7, 10), 0xDFBF9F);
  XorGuideLine(picture.View(), {0, 0});  // neither line
  XorGuideLine(picture.View(), {7, 3});
  EXPECT_EQ(picture, before);
}

}  // namespace

#include "capture/composition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Rgb kShade = 0x123456;

/// A picture whose pixel (x, y) is x + 16 y, so that every pixel tells where it came from.
PixelImage Numbered(int width, int height) {
  PixelImage picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.At(x, y) = static_cast<Rgb>(x + 16 * y);
  }
  return picture;
}

/// One text row per pixel row: "K" black, "W" white, "R" red, "o" a pixel of the picture.
std::vector<std::string> Drawn(const PixelImage& picture) {
  std::vector<std::string> rows;
  for (int y = 0; y < picture.Height(); ++y) {
    std::string row;
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb pixel = picture.At(x, y);
      row += pixel == kBlack ? 'K' : pixel == kWhite ? 'W' : pixel == kRed ? 'R' : 'o';
    }
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

TEST(Composition, TakesTheTrimmedPartAndBlanksTheClearedAreas) {
  const PixelImage picture = Numbered(10, 8);
  const std::vector<TZrRect> cleared = {{3, 3, 5, 4}, {0, 0, 2, 2}};
  const PixelImage output = ComposeOutput(picture.View(), {1, 1, 7, 6}, cleared);
  ASSERT_EQ(output.Width(), 6);
  ASSERT_EQ(output.Height(), 5);
  EXPECT_EQ(Drawn(output), (Rows{"Wooooo",  //
                                 "oooooo",  //
                                 "ooWWoo",  //
                                 "oooooo",  //
                                 "oooooo"}));
  EXPECT_EQ(output.At(5, 4), picture.At(6, 5));
  EXPECT_EQ(output.At(1, 0), picture.At(2, 1));
}

TEST(Composition, WorksOnANormalisedCopyAndIsWhiteOffThePicture) {
  const PixelImage picture = Numbered(4, 3);
  const PixelImage output = ComposeOutput(picture.View(), {6, 2, 2, -1}, {});
  EXPECT_EQ(Drawn(output), (Rows{"WWWW",  //
                                 "ooWW",  //
                                 "ooWW"}));
  EXPECT_EQ(output.At(0, 1), picture.At(2, 0));
  EXPECT_EQ(output.At(1, 2), picture.At(3, 1));
  EXPECT_TRUE(ComposeOutput(picture.View(), {2, 1, 2, 3}, {}).Empty());
  EXPECT_TRUE(ComposeOutput(picture.View(), {9, 9, 9, 12}, {}).Empty());
}

TEST(Composition, TheBorderRunsRoundAClearedAreaThatCutsIntoTheEdge) {
  PixelImage output(8, 6, kShade);
  const TZrRect trim{10, 10, 18, 16};
  const std::vector<TZrRect> cleared = {{10, 10, 13, 13}, {14, 12, 16, 14}, {16, 14, 20, 20}};
  FillRect(output.View(), {0, 0, 3, 3}, kWhite);
  FillRect(output.View(), {4, 2, 6, 4}, kWhite);
  FillRect(output.View(), {6, 4, 8, 6}, kWhite);
  DrawOutputBorder(output.View(), trim, cleared);
  EXPECT_EQ(Drawn(output), (Rows{"WWWKKKKK",  //
                                 "WWWKoooK",  //
                                 "WWWKWWoK",  //
                                 "WKKKWWoK",  //
                                 "KoooooKW",  //
                                 "KKKKKKKW"}));
}

TEST(Composition, TheViewShowsTheOutputAtTheTrimInsideARedFrame) {
  PixelImage view(7, 5, kShade);
  const PixelImage output(3, 2, kBlack);
  ComposeView(view.View(), output.View(), {4, 1, 1, 3});  // inverted
  EXPECT_EQ(Drawn(view), (Rows{"RRRRRRR",                 //
                               "RKKKWWR",                 //
                               "RKKKWWR",                 //
                               "RWWWWWR",                 //
                               "RRRRRRR"}));
}

}  // namespace

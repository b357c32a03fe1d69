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

TPicturePart Whole(const PixelImage& picture) {
  return TPicturePart::Whole(picture.View());
}

/// The output without its border, composed whole.
PixelImage Plain(const PixelImage& picture, const TZrRect& trim, std::span<const TZrRect> cleared) {
  const TSize size = OutputSize(trim);
  PixelImage output(size.Width, size.Height, kShade);
  ComposeOutputPart(TPicturePart::Whole(output.View()), Whole(picture), trim, cleared, false);
  return output;
}

TEST(Composition, TakesTheTrimmedPartAndBlanksTheClearedAreas) {
  const PixelImage picture = Numbered(10, 8);
  const std::vector<TZrRect> cleared = {{3, 3, 5, 4}, {0, 0, 2, 2}};
  const PixelImage output = Plain(picture, {1, 1, 7, 6}, cleared);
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
  const PixelImage output = Plain(picture, {6, 2, 2, -1}, {});
  EXPECT_EQ(Drawn(output), (Rows{"WWWW",  //
                                 "ooWW",  //
                                 "ooWW"}));
  EXPECT_EQ(output.At(0, 1), picture.At(2, 0));
  EXPECT_EQ(output.At(1, 2), picture.At(3, 1));
  EXPECT_TRUE(Plain(picture, {2, 1, 2, 3}, {}).Empty());
  EXPECT_TRUE(Plain(picture, {9, 9, 9, 12}, {}).Empty());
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
  const PixelImage picture(7, 5, kBlack);
  PixelImage view(7, 5, kShade);
  ComposeViewPart(TPicturePart::Whole(view.View()), Whole(picture), {4, 1, 1, 3}, {}, false);
  EXPECT_EQ(Drawn(view), (Rows{"RRRRRRR",  // the trim rectangle inverted
                               "RKKKWWR",  //
                               "RKKKWWR",  //
                               "RWWWWWR",  //
                               "RRRRRRR"}));
}

PixelImage Part(const PixelImage& whole, const TZrRect& rect) {
  PixelImage part(rect.Width(), rect.Height());
  for (int y = 0; y < part.Height(); ++y) {
    for (int x = 0; x < part.Width(); ++x) part.At(x, y) = whole.At(rect.Left + x, rect.Top + y);
  }
  return part;
}

/// The picture held only in the rectangle `held`, as a picture that is never held whole.
struct THeldPart {
  PixelImage pixels;
  TPicturePart part;
};
THeldPart HeldOnly(const PixelImage& picture, const TZrRect& held) {
  THeldPart result{held.IsEmpty() ? PixelImage() : Part(picture, held), {}};
  result.part = {result.pixels.View(), {held.Left, held.Top}, {picture.Width(), picture.Height()}};
  return result;
}

TEST(Composition, EveryPartOfTheViewAndTheOutputIsThatPartOfTheWholeAndNeedsOnlyItsPixels) {
  const PixelImage picture = Numbered(40, 30);
  const TZrRect trim{5, 4, 33, 27};
  const std::vector<TZrRect> cleared = {{5, 4, 12, 10}, {20, 20, 34, 28}, {15, 8, 18, 12}};
  PixelImage whole_view(40, 30);
  ComposeViewPart(TPicturePart::Whole(whole_view.View()), Whole(picture), trim, cleared, true);
  PixelImage whole_output(28, 23);
  ComposeOutputPart(TPicturePart::Whole(whole_output.View()), Whole(picture), trim, cleared, true);
  PixelImage reference = Plain(picture, trim, cleared);
  DrawOutputBorder(reference.View(), trim, cleared);
  ASSERT_EQ(whole_output, reference);
  EXPECT_EQ(Part(whole_view, {5, 4, 33, 27}), reference);
  const TZrRect parts[] = {{0, 0, 40, 1},   {0, 0, 1, 30},   {4, 3, 6, 5},    {30, 25, 40, 30},
                           {10, 9, 21, 21}, {32, 0, 33, 30}, {0, 26, 40, 27}, {17, 11, 18, 12}};
  for (const TZrRect& rect : parts) {
    const THeldPart for_view = HeldOnly(picture, PictureInView(rect, trim, {40, 30}));
    for (const TPicturePart& source : {Whole(picture), for_view.part}) {
      PixelImage part(rect.Width(), rect.Height(), kShade);
      ComposeViewPart({part.View(), {rect.Left, rect.Top}, {40, 30}}, source, trim, cleared, true);
      EXPECT_EQ(part, Part(whole_view, rect)) << rect.Left << "," << rect.Top;
    }
    const TZrRect in_output = rect.Intersect({0, 0, 28, 23});
    if (in_output.IsEmpty()) continue;
    const THeldPart for_output = HeldOnly(picture, PictureInOutput(in_output, trim, {40, 30}));
    for (const TPicturePart& source : {Whole(picture), for_output.part}) {
      PixelImage band(in_output.Width(), in_output.Height(), kShade);
      ComposeOutputPart({band.View(), {in_output.Left, in_output.Top}, {28, 23}}, source, trim,
                        cleared, true);
      EXPECT_EQ(band, Part(reference, in_output)) << rect.Left << "," << rect.Top;
    }
  }
}

}  // namespace

#include "capture/print_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr TSize kScreen{1280, 1024};
constexpr TSize kPortrait300{2550, 3300};  // Letter at 300 dpi
constexpr TSize kLandscape300{3300, 2550};

TEST(PrintGeometry, KeepsTheScaledRectangleWhereItFitsAndKeepsItsShape) {
  // 1200 x 800 is wider than four fifths of the screen: scale 2550 / 1280.
  EXPECT_EQ(PrintTarget({1200, 800}, {kPortrait300, kScreen, false}),
            TZrRect(50, 50, 2391 - 200, 1594 - 100));
  // Landscape scales by the heights whatever the width: 2550 / 1024.
  EXPECT_EQ(PrintTarget({1000, 700}, {kLandscape300, kScreen, true}),
            TZrRect(50, 50, 2490 - 300, 1743 - 150));
}

TEST(PrintGeometry, SmallOrLargeOutputsArePrintedWholeInProportion) {
  struct Case {
    TSize output;
    TPrintPage page;
  };
  const Case cases[] = {
      {{200, 100}, {kPortrait300, kScreen, false}},    // the formula would squash it
      {{200, 100}, {kLandscape300, kScreen, true}},    //
      {{20, 10}, {kPortrait300, kScreen, false}},      // the formula would turn it inside out
      {{1280, 1024}, {kLandscape300, kScreen, true}},  // wider than the page
      {{5000, 300}, {kPortrait300, kScreen, false}},   // far wider than the page
      {{1, 4000}, {kPortrait300, kScreen, false}},     // far higher than the page
  };
  for (const Case& test : cases) {
    const TZrRect target = PrintTarget(test.output, test.page);
    const std::string name = std::to_string(test.output.Width) + "x" +
                             std::to_string(test.output.Height) +
                             (test.page.landscape ? " landscape" : " portrait");
    ASSERT_FALSE(target.IsEmpty()) << name;
    EXPECT_GE(target.Left, 0) << name;
    EXPECT_GE(target.Top, 0) << name;
    EXPECT_LE(target.Right, test.page.page.Width) << name;
    EXPECT_LE(target.Bottom, test.page.page.Height) << name;
    const double wanted = static_cast<double>(test.output.Width) / test.output.Height;
    const double got = static_cast<double>(target.Width()) / target.Height();
    // Rounding to whole device pixels bends a sliver of an output a little more.
    EXPECT_NEAR(got / wanted, 1.0, test.output.Width < 5 ? 0.5 : 0.1) << name;
  }
  // 200 x 100 at 2.49 times is printed at its scaled size from the margin.
  EXPECT_EQ(PrintTarget({200, 100}, {kPortrait300, kScreen, false}), TZrRect(50, 50, 548, 299));
}

TEST(PrintGeometry, NothingPrintsForAnEmptyOutputOrATinyPage) {
  EXPECT_TRUE(PrintTarget({0, 100}, {kPortrait300, kScreen, false}).IsEmpty());
  EXPECT_TRUE(PrintTarget({100, 100}, {{80, 80}, kScreen, false}).IsEmpty());
}

}  // namespace

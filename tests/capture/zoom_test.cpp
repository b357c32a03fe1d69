#include <gtest/gtest.h>

#include "capture/nearest_zoom.h"
#include "capture/rect_editor.h"
#include "capture/zoom_geometry.h"

namespace {

TEST(Zoom, SizesRoundToTheNearestPixelAndRefuseNothing) {
  EXPECT_EQ(ZoomedSize({1920, 1080}, 100), TSize(1920, 1080));
  EXPECT_EQ(ZoomedSize({1920, 1080}, 110), TSize(2112, 1188));
  EXPECT_EQ(ZoomedSize({15, 5}, 10), TSize(2, 1));  // 1.5 and 0.5 round up
  EXPECT_EQ(ZoomedSize({4, 100}, 10), std::nullopt);
  EXPECT_EQ(ZoomedSize({60000, 60000}, 200), std::nullopt);
  EXPECT_EQ(RoundedMulDiv(-15, 1, 10), -2);
  EXPECT_EQ(RoundedMulDiv(1, 1, 0), std::nullopt);
}

TEST(Zoom, RectanglesComeBackFromTheirCoordinatesAsLastEdited) {
  TRectEditor editor;
  const TSize unzoomed{1000, 500};
  editor.Reset(unzoomed);
  editor.Press({100, 100});
  editor.Release({900, 400});
  editor.Press({105, 105});
  editor.Release({114, 114});
  for (const int percent : {10, 50, 90, 130, 100}) editor.Rescale(*ZoomedSize(unzoomed, percent));
  EXPECT_EQ(editor.Rect(0), TZrRect(0, 0, 1000, 500));
  EXPECT_EQ(editor.MainRect(), TZrRect(100, 100, 900, 400));
  EXPECT_EQ(editor.Rect(2), TZrRect(105, 105, 114, 114));

  editor.Rescale(*ZoomedSize(unzoomed, 10));
  EXPECT_EQ(editor.Rect(2), TZrRect(10, 10, 12, 12));  // rounded outwards
  editor.HandleArrow(TArrow::Right, {true, false, false});
  editor.Rescale(unzoomed);
  EXPECT_EQ(editor.Rect(2), TZrRect(100, 100, 130, 120));  // edited at 10 %
}

TEST(Zoom, AClearedAreaCoversEveryPixelThatShowsWhatItBlanked) {
  for (const int width : {37, 100, 641}) {
    for (int percent = 10; percent <= 300; percent += 10) {
      const TSize source{width, width};
      const TSize zoomed = *ZoomedSize(source, percent);
      for (int left = 0; left < width; left += 7) {
        const int right = std::min(width, left + 1 + left % 5);
        const TZrRect area =
            ScaleRect({left, left, right, right}, source, zoomed, ScaleRounding::Outwards);
        for (int x = 0; x < zoomed.Width; ++x) {
          const int shown = SourceIndex(x, width, zoomed.Width);
          if (shown >= left && shown < right) {
            ASSERT_TRUE(x >= area.Left && x < area.Right)
                << width << " px at " << percent << " %: " << left << ".." << right << ", x " << x;
          }
        }
      }
    }
  }
}

TEST(Zoom, PreciseZoomRepeatsOrDropsWholePixels) {
  PixelImage source(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) source.At(x, y) = static_cast<Rgb>(10 * y + x);
  }
  PixelImage doubled(6, 4);
  ScaleNearest(source.View(), doubled.View());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(doubled.At(x, y), source.At(x / 2, y / 2));
  }
  PixelImage halved(3, 2);
  ScaleNearest(doubled.View(), halved.View());
  EXPECT_EQ(halved, source);
}

TEST(Zoom, QuickZoomTakesTheExactSourcePixelOrTheOneBefore) {
  const TSize cases[][2] = {{{300, 200}, {330, 220}}, {{300, 200}, {270, 180}},
                            {{7, 5}, {700, 500}},     {{997, 3}, {13, 1}},
                            {{65535, 1}, {65534, 2}}, {{64, 64}, {128, 32}}};
  for (const auto& [from, to] : cases) {
    PixelImage source(from.Width, from.Height);
    for (int y = 0; y < from.Height; ++y) {
      for (int x = 0; x < from.Width; ++x) source.At(x, y) = static_cast<Rgb>(x << 12 | y);
    }
    PixelImage quick(to.Width, to.Height);
    ScaleQuick(source.View(), TPicturePart::Whole(quick.View()));
    for (int y = 0; y < to.Height; ++y) {
      for (int x = 0; x < to.Width; ++x) {
        const int sx = static_cast<int>(quick.At(x, y) >> 12);
        const int sy = static_cast<int>(quick.At(x, y) & 0xFFF);
        const int exact_x = SourceIndex(x, from.Width, to.Width);
        const int exact_y = SourceIndex(y, from.Height, to.Height);
        ASSERT_TRUE(sx == exact_x || sx == exact_x - 1)
            << from.Width << ">" << to.Width << " " << x;
        ASSERT_TRUE(sy == exact_y || sy == exact_y - 1)
            << from.Height << ">" << to.Height << " " << y;
      }
    }
  }
}

}  // namespace

#include "capture/capture_pictures.h"

#include <gtest/gtest.h>

#include "capture/composition.h"
#include "capture/zoom_geometry.h"

namespace {

constexpr Rgb kMarked = 0x00FF00;  // painted by the fake quick zoom

PixelImage Numbered(int width, int height) {
  PixelImage picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.At(x, y) = static_cast<Rgb>(1 + x + 1000 * y);
  }
  return picture;
}

void MarkAll(const PixelView&, const PixelView& target) {
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) target.At(x, y) = kMarked;
  }
}

PixelImage WholeView(const TCapturePictures& pictures) {
  const TSize size = pictures.ViewSize();
  PixelImage view(size.Width, size.Height, kMarked);
  pictures.PaintView(TPicturePart::Whole(view.View()));
  return view;
}

TCapturePictures Captured(int width, int height) {
  TCapturePictures pictures;
  pictures.SetPicture(Numbered(width, height));
  pictures.Reset();
  pictures.Compose(false);
  return pictures;
}

void Band(TRectEditor& editor, TPoint from, TPoint to) {
  editor.Press(from);
  editor.Release(to);
}

/// Whether the zoom was made.
bool ZoomMade(TCapturePictures& pictures, int percent, TZoomMethod method) {
  const std::optional<TZoomOutcome> outcome = pictures.ZoomTo(percent, method, MarkAll);
  return outcome && outcome->done;
}

TEST(CapturePictures, BeforeTheFirstPictureNothingHappens) {
  TCapturePictures pictures;
  pictures.Reset();
  pictures.Compose(true);
  EXPECT_FALSE(pictures.HasPicture());
  EXPECT_EQ(pictures.ZoomTo(50, TZoomMethod::Precise, MarkAll), std::nullopt);
  EXPECT_TRUE(pictures.PlainOutput().Empty());
}

TEST(CapturePictures, ZoomingBackOrResettingGivesTheUnzoomedPictureExactly) {
  TCapturePictures pictures = Captured(40, 30);
  Band(pictures.Editor(), {5, 5}, {30, 20});
  ASSERT_TRUE(ZoomMade(pictures, 50, TZoomMethod::Precise));
  EXPECT_EQ(pictures.Picture().Width(), 20);
  EXPECT_EQ(pictures.Picture().At(3, 2), Numbered(40, 30).At(6, 4));
  ASSERT_TRUE(ZoomMade(pictures, 200, TZoomMethod::Fast));
  EXPECT_EQ(pictures.Picture().At(79, 59), kMarked);
  ASSERT_TRUE(ZoomMade(pictures, 100, TZoomMethod::Fast));
  EXPECT_EQ(pictures.Picture(), Numbered(40, 30));
  EXPECT_EQ(pictures.Editor().MainRect(), TZrRect(5, 5, 30, 20));

  pictures.ZoomTo(70, TZoomMethod::Precise, MarkAll);
  pictures.Reset();
  EXPECT_EQ(pictures.Percent(), 100);
  EXPECT_EQ(pictures.Picture(), Numbered(40, 30));
  EXPECT_EQ(pictures.Editor().Count(), 1);
}

TEST(CapturePictures, AZoomThatCannotBeDoneChangesNothing) {
  TCapturePictures pictures = Captured(4, 40);
  Band(pictures.Editor(), {2, 5}, {3, 35});
  const TZrRect trim = pictures.Editor().MainRect();
  const std::optional<TZoomOutcome> outcome = pictures.ZoomTo(10, TZoomMethod::Precise, MarkAll);
  ASSERT_TRUE(outcome);
  const TZoomOutcome refused = outcome.value_or(TZoomOutcome{true, "", {}, {}, 100});
  EXPECT_FALSE(refused.done);
  EXPECT_NE(refused.error, "");
  EXPECT_EQ(pictures.Percent(), 100);
  EXPECT_EQ(pictures.Picture(), Numbered(4, 40));
  EXPECT_EQ(pictures.Editor().MainRect(), trim);
  EXPECT_FALSE(pictures.Zoomed());
  EXPECT_EQ(pictures.ZoomTo(9, TZoomMethod::Precise, MarkAll), std::nullopt);
}

TEST(CapturePictures, ZoomNeverShowsAPixelThatAClearedAreaBlanked) {
  TCapturePictures pictures = Captured(300, 200);
  Band(pictures.Editor(), {10, 10}, {290, 190});
  Band(pictures.Editor(), {105, 105}, {114, 114});
  for (const int percent : {10, 30, 70, 130, 40, 260, 100}) {
    ASSERT_TRUE(pictures.ZoomTo(percent, TZoomMethod::Precise, MarkAll)->done);
    pictures.Compose(false);
    const PixelImage& picture = pictures.Picture();
    const TZrRect trim = pictures.Editor().MainRect();
    const PixelImage& output = pictures.Output();
    for (int y = 0; y < output.Height(); ++y) {
      for (int x = 0; x < output.Width(); ++x) {
        const int sx = SourceIndex(x + trim.Left, 300, picture.Width());
        const int sy = SourceIndex(y + trim.Top, 200, picture.Height());
        if (sx >= 105 && sx < 114 && sy >= 105 && sy < 114) {
          ASSERT_EQ(output.At(x, y), kClearColor) << percent << " %: " << x << "," << y;
        }
      }
    }
  }
  EXPECT_EQ(pictures.Editor().Rect(2), TZrRect(105, 105, 114, 114));
}

TEST(CapturePictures, GuidesStandThroughTheCurrentRectangleAndComeOff) {
  TCapturePictures pictures = Captured(20, 10);
  Band(pictures.Editor(), {3, 2}, {15, 8});
  pictures.Compose(false);
  const PixelImage with_guides = WholeView(pictures);
  pictures.EraseGuides();
  const PixelImage without = WholeView(pictures);
  EXPECT_EQ(with_guides.At(3, 5), without.At(3, 5) ^ 0xFFFFFF);    // left guide
  EXPECT_EQ(with_guides.At(10, 8), without.At(10, 8) ^ 0xFFFFFF);  // bottom guide
  EXPECT_EQ(with_guides.At(10, 5), without.At(10, 5));
  EXPECT_EQ(without.At(0, 0), kViewFrameColor);
}

TEST(CapturePictures, ABandAndADraggedSideComeOffWhenDrawnAgain) {
  TCapturePictures pictures = Captured(30, 20);
  const PixelImage plain = WholeView(pictures);
  pictures.XorBand({4, 3}, {20, 15});
  pictures.XorGuide({12, 0});
  const PixelImage marked = WholeView(pictures);
  EXPECT_EQ(marked.At(4, 9), plain.At(4, 9) ^ 0xFFFFFF);    // the band's left side
  EXPECT_EQ(marked.At(12, 1), plain.At(12, 1) ^ 0xFFFFFF);  // the guide, above the band
  EXPECT_EQ(marked.At(12, 3), plain.At(12, 3));             // inverted twice where they cross
  for (const TZrRect& rect :
       {TZrRect{0, 0, 30, 4}, {3, 2, 6, 17}, {11, 0, 13, 20}, {19, 14, 30, 20}}) {
    PixelImage part(rect.Width(), rect.Height(), kMarked);
    pictures.PaintView({part.View(), {rect.Left, rect.Top}, pictures.ViewSize()});
    for (int y = 0; y < part.Height(); ++y) {
      for (int x = 0; x < part.Width(); ++x) {
        ASSERT_EQ(part.At(x, y), marked.At(rect.Left + x, rect.Top + y)) << x << "," << y;
      }
    }
  }
  pictures.XorGuide({12, 0});
  pictures.XorBand({4, 3}, {20, 15});
  EXPECT_EQ(WholeView(pictures), plain);
}

TEST(CapturePictures, AtOneHundredPercentOnlyThePictureItselfIsHeld) {
  TCapturePictures pictures = Captured(40, 30);
  ASSERT_TRUE(ZoomMade(pictures, 150, TZoomMethod::Precise));
  EXPECT_TRUE(pictures.Zoomed());
  ASSERT_TRUE(ZoomMade(pictures, 100, TZoomMethod::Precise));
  EXPECT_FALSE(pictures.Zoomed());
  ASSERT_TRUE(ZoomMade(pictures, 50, TZoomMethod::Precise));
  pictures.Reset();
  EXPECT_FALSE(pictures.Zoomed());
}

}  // namespace

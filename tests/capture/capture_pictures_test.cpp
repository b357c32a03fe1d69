#include "capture/capture_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "capture/composition.h"
#include "capture/nearest_zoom.h"
#include "capture/zoom_geometry.h"

namespace {

constexpr Rgb kMarked = 0x00FF00;  // a pixel that nothing painted

PixelImage Numbered(int width, int height) {
  PixelImage picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.At(x, y) = static_cast<Rgb>(1 + x + 1000 * y);
  }
  return picture;
}

PixelImage WholeView(const TCapturePictures& pictures) {
  const TSize size = pictures.ViewSize();
  PixelImage view(size.Width, size.Height, kMarked);
  pictures.PaintView(TPicturePart::Whole(view.View()));
  return view;
}

/// The whole picture at the zoom, as the output shows it when it is not trimmed.
PixelImage PictureAtZoom(TCapturePictures pictures) {
  pictures.Editor().Reset(pictures.PictureSize());
  pictures.Compose(false);
  return pictures.Output();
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
  const std::optional<TZoomOutcome> outcome = pictures.ZoomTo(percent, method);
  return outcome && outcome->done;
}

TEST(CapturePictures, BeforeTheFirstPictureNothingHappens) {
  TCapturePictures pictures;
  pictures.Reset();
  pictures.Compose(true);
  EXPECT_FALSE(pictures.HasPicture());
  EXPECT_EQ(pictures.ZoomTo(50, TZoomMethod::Precise), std::nullopt);
  EXPECT_TRUE(pictures.PlainOutput().Empty());
}

TEST(CapturePictures, ZoomingBackOrResettingGivesTheUnzoomedPictureExactly) {
  TCapturePictures pictures = Captured(40, 30);
  Band(pictures.Editor(), {5, 5}, {30, 20});
  ASSERT_TRUE(ZoomMade(pictures, 50, TZoomMethod::Precise));
  EXPECT_EQ(pictures.PictureSize(), TSize(20, 15));
  EXPECT_EQ(PictureAtZoom(pictures).At(3, 2), Numbered(40, 30).At(6, 4));
  ASSERT_TRUE(ZoomMade(pictures, 200, TZoomMethod::Fast));
  EXPECT_EQ(PictureAtZoom(pictures).At(79, 59), Numbered(40, 30).At(39, 29));
  ASSERT_TRUE(ZoomMade(pictures, 100, TZoomMethod::Fast));
  EXPECT_EQ(PictureAtZoom(pictures), Numbered(40, 30));
  EXPECT_EQ(pictures.Editor().MainRect(), TZrRect(5, 5, 30, 20));

  pictures.ZoomTo(70, TZoomMethod::Precise);
  pictures.Reset();
  EXPECT_EQ(pictures.Percent(), 100);
  EXPECT_EQ(PictureAtZoom(pictures), Numbered(40, 30));
  EXPECT_EQ(pictures.Editor().Count(), 1);
}

TEST(CapturePictures, AZoomThatCannotBeDoneChangesNothing) {
  TCapturePictures pictures = Captured(4, 40);
  Band(pictures.Editor(), {2, 5}, {3, 35});
  const TZrRect trim = pictures.Editor().MainRect();
  const std::optional<TZoomOutcome> outcome = pictures.ZoomTo(10, TZoomMethod::Precise);
  ASSERT_TRUE(outcome);
  const TZoomOutcome refused = outcome.value_or(TZoomOutcome{true, "", {}, {}, 100});
  EXPECT_FALSE(refused.done);
  EXPECT_NE(refused.error, "");
  EXPECT_EQ(pictures.Percent(), 100);
  EXPECT_EQ(PictureAtZoom(pictures), Numbered(4, 40));
  EXPECT_EQ(pictures.Editor().MainRect(), trim);
  EXPECT_FALSE(pictures.HoldsZoomedCopy());
  EXPECT_EQ(pictures.ZoomTo(9, TZoomMethod::Precise), std::nullopt);
}

TEST(CapturePictures, ZoomNeverShowsAPixelThatAClearedAreaBlanked) {
  TCapturePictures pictures = Captured(300, 200);
  Band(pictures.Editor(), {10, 10}, {290, 190});
  Band(pictures.Editor(), {105, 105}, {114, 114});
  for (const int percent : {10, 30, 70, 130, 40, 260, 100}) {
    ASSERT_TRUE(pictures.ZoomTo(percent, TZoomMethod::Precise)->done);
    pictures.Compose(false);
    const TSize picture = pictures.PictureSize();
    const TZrRect trim = pictures.Editor().MainRect();
    const PixelImage& output = pictures.Output();
    for (int y = 0; y < output.Height(); ++y) {
      for (int x = 0; x < output.Width(); ++x) {
        const int sx = SourceIndex(x + trim.Left, 300, picture.Width);
        const int sy = SourceIndex(y + trim.Top, 200, picture.Height);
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

TEST(CapturePictures, OnlyAPreciseZoomHoldsAZoomedCopy) {
  TCapturePictures pictures = Captured(40, 30);
  ASSERT_TRUE(ZoomMade(pictures, 150, TZoomMethod::Precise));
  EXPECT_TRUE(pictures.HoldsZoomedCopy());
  ASSERT_TRUE(ZoomMade(pictures, 160, TZoomMethod::Fast));
  EXPECT_FALSE(pictures.HoldsZoomedCopy());
  EXPECT_EQ(pictures.PictureSize(), TSize(64, 48));
  ASSERT_TRUE(ZoomMade(pictures, 150, TZoomMethod::Precise));
  ASSERT_TRUE(ZoomMade(pictures, 100, TZoomMethod::Precise));
  EXPECT_FALSE(pictures.HoldsZoomedCopy());
  ASSERT_TRUE(ZoomMade(pictures, 50, TZoomMethod::Precise));
  pictures.Reset();
  EXPECT_FALSE(pictures.HoldsZoomedCopy());
  EXPECT_EQ(pictures.PictureSize(), TSize(40, 30));
}

/// The whole copy that Zoom Fast once made: source positions stepped from column to column by a
/// fixed-point fraction.
PixelImage WholeQuickCopy(const PixelImage& source, TSize size) {
  const auto step = [](int from, int to) {
    return (static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to);
  };
  const std::uint32_t column_step = step(source.Width(), size.Width);
  const std::uint32_t row_step = step(source.Height(), size.Height);
  std::vector<int> columns(size.Width);
  std::uint32_t position = 0;
  for (int& column : columns) {
    column = static_cast<int>(position >> 16);
    position += column_step;
  }
  PixelImage copy(size.Width, size.Height);
  for (int y = 0; y < size.Height; ++y) {
    const int row = static_cast<int>((y * row_step) >> 16);
    for (int x = 0; x < size.Width; ++x) copy.At(x, y) = source.At(columns[x], row);
  }
  return copy;
}

PixelImage Cut(const PixelImage& whole, const TZrRect& rect) {
  PixelImage part(rect.Width(), rect.Height());
  for (int y = 0; y < part.Height(); ++y) {
    for (int x = 0; x < part.Width(); ++x) part.At(x, y) = whole.At(rect.Left + x, rect.Top + y);
  }
  return part;
}

TEST(CapturePictures, EveryPartOfAZoomedPictureIsWhatAWholeZoomedCopyGives) {
  struct TCase {
    TSize picture;
    int percent;
  };
  const TCase cases[] = {{{40, 30}, 10},   {{40, 30}, 50},     {{40, 30}, 90},  {{40, 30}, 100},
                         {{40, 30}, 110},  {{40, 30}, 250},    {{37, 23}, 70},  {{37, 23}, 130},
                         {{1, 1}, 300},    {{641, 3}, 40},     {{3, 641}, 160}, {{997, 601}, 110},
                         {{997, 601}, 90}, {{1920, 1080}, 110}};
  for (const auto& [size, percent] : cases) {
    const int w = size.Width;
    const int h = size.Height;
    // Inside the picture, beyond its right and bottom, before its left and top.
    const TZrRect trims[] = {{w / 8, h / 8, w - w / 8, h - h / 8},
                             {w / 3, h / 4, w + 5, h + 3},
                             {-3, -2, w / 2 + 1, h / 2 + 1}};
    for (const TZrRect& trim : trims) {
      for (const TZoomMethod method : {TZoomMethod::Fast, TZoomMethod::Precise}) {
        for (const bool border : {false, true}) {
          TCapturePictures pictures = Captured(w, h);
          TRectEditor& editor = pictures.Editor();
          Band(editor, {trim.Left, trim.Top}, {trim.Right, trim.Bottom});
          Band(editor, {w / 4, h / 4}, {w / 2, h / 2 + 1});
          Band(editor, {-1, -1}, {w / 3 + 1, h / 3});  // cuts into the trim's edge
          ASSERT_TRUE(ZoomMade(pictures, percent, method));
          pictures.Compose(border);
          pictures.EraseGuides();
          const TSize zoomed = *ZoomedSize(size, percent);
          ASSERT_EQ(pictures.PictureSize(), zoomed);
          const std::string where =
              std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(percent) +
              " %, trim " + std::to_string(trim.Left) +
              (method == TZoomMethod::Fast ? ", fast" : ", precise") + (border ? ", border" : "");

          PixelImage copy = WholeQuickCopy(Numbered(w, h), zoomed);
          if (method == TZoomMethod::Precise) ScaleNearest(Numbered(w, h).View(), copy.View());
          const TPicturePart picture = TPicturePart::Whole(copy.View());
          const TZrRect main = editor.MainRect();
          std::vector<TZrRect> cleared;
          for (int index = 2; index < editor.Count(); ++index)
            cleared.push_back(editor.Rect(index));
          PixelImage view(zoomed.Width, zoomed.Height);
          ComposeViewPart(TPicturePart::Whole(view.View()), picture, main, cleared, border);
          const TSize out = OutputSize(main);
          PixelImage output(out.Width, out.Height);
          ComposeOutputPart(TPicturePart::Whole(output.View()), picture, main, cleared, border);
          PixelImage plain(out.Width, out.Height);
          ComposeOutputPart(TPicturePart::Whole(plain.View()), picture, main, cleared, false);

          ASSERT_EQ(WholeView(pictures), view) << where;
          const TZrRect window{zoomed.Width / 5, zoomed.Height / 3, zoomed.Width * 3 / 4 + 1,
                               zoomed.Height};
          for (const TZrRect& rect : {window, TZrRect{0, 0, 1, zoomed.Height},
                                      TZrRect{0, zoomed.Height - 1, zoomed.Width, zoomed.Height}}) {
            if (rect.IsEmpty()) continue;
            PixelImage part(rect.Width(), rect.Height(), kMarked);
            pictures.PaintView({part.View(), {rect.Left, rect.Top}, zoomed});
            ASSERT_EQ(part, Cut(view, rect)) << where << ", view part " << rect.Left;
          }
          ASSERT_EQ(pictures.Output(), output) << where;
          ASSERT_EQ(pictures.PlainOutput(), plain) << where;
          for (int top = 0; top < out.Height; top += 7) {  // the clipboard's bands
            const TZrRect rows{0, top, out.Width, std::min(top + 7, out.Height)};
            PixelImage band(rows.Width(), rows.Height(), kMarked);
            pictures.PaintOutput({band.View(), {0, top}, out});
            ASSERT_EQ(band, Cut(output, rows)) << where << ", band " << top;
          }
        }
      }
    }
  }
}

}  // namespace

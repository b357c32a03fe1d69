#include "capture/xor_marks.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr Rgb kInvert = 0xFFFFFF;
constexpr int kBandHalfWidth = 1;

void InvertSpan(const TPicturePart& picture, int y, int from, int to) {
  const TZrRect part = picture.Bounds();
  if (y < part.Top || y >= part.Bottom) return;
  from = std::max(from, part.Left);
  to = std::min({to, part.Right, picture.whole.Width});
  Rgb* row = picture.Row(y);
  for (int x = std::max(from, 0); x < to; ++x) row[x] ^= kInvert;
}

}  // namespace

void XorGuideLine(const TPicturePart& picture, TPoint point) {
  if (point.Y != 0 && point.Y < picture.whole.Height) {
    InvertSpan(picture, point.Y, 0, picture.whole.Width);
  }
  if (point.X == 0 || point.X < 0 || point.X >= picture.whole.Width) return;
  const TZrRect part = picture.Bounds();
  for (int y = std::max(part.Top, 0); y < std::min(part.Bottom, picture.whole.Height); ++y) {
    InvertSpan(picture, y, point.X, point.X + 1);
  }
}

void XorGuideLine(const PixelView& picture, TPoint point) {
  XorGuideLine(TPicturePart::Whole(picture), point);
}

void XorRubberBand(const TPicturePart& picture, TPoint a, TPoint b) {
  const TZrRect band = TZrRect(a.X, a.Y, b.X, b.Y).Normalized();
  const int left = band.Left - kBandHalfWidth;
  const int right = band.Right + kBandHalfWidth + 1;  // just past the outline
  const int top = std::max(band.Top - kBandHalfWidth, picture.Bounds().Top);
  const int bottom = std::min(
      {band.Bottom + kBandHalfWidth, picture.Bounds().Bottom - 1, picture.whole.Height - 1});
  for (int y = std::max(top, 0); y <= bottom; ++y) {
    const bool across =
        std::abs(y - band.Top) <= kBandHalfWidth || std::abs(y - band.Bottom) <= kBandHalfWidth;
    if (across) {
      InvertSpan(picture, y, left, right);
      continue;
    }
    // The two upright sides, or one where they run together.
    const int first_end = band.Left + kBandHalfWidth + 1;
    const int second_start = band.Right - kBandHalfWidth;
    if (second_start <= first_end) {
      InvertSpan(picture, y, left, right);
    } else {
      InvertSpan(picture, y, left, first_end);
      InvertSpan(picture, y, second_start, right);
    }
  }
}

void XorRubberBand(const PixelView& picture, TPoint a, TPoint b) {
  XorRubberBand(TPicturePart::Whole(picture), a, b);
}

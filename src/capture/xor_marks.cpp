#include "capture/xor_marks.h"

#include <algorithm>

namespace {

constexpr Rgb kInvert = 0xFFFFFF;
constexpr int kBandHalfWidth = 1;

void InvertSpan(const PixelView& picture, int y, int from, int to) {
  if (y < 0 || y >= picture.height) return;
  from = std::max(from, 0);
  to = std::min(to, picture.width);
  Rgb* row = picture.Row(y);
  for (int x = from; x < to; ++x) row[x] ^= kInvert;
}

}  // namespace

void XorGuideLine(const PixelView& picture, TPoint point) {
  if (point.Y != 0) InvertSpan(picture, point.Y, 0, picture.width);
  if (point.X == 0 || point.X < 0 || point.X >= picture.width) return;
  for (int y = 0; y < picture.height; ++y) picture.At(point.X, y) ^= kInvert;
}

void XorRubberBand(const PixelView& picture, TPoint a, TPoint b) {
  const TZrRect band = TZrRect(a.X, a.Y, b.X, b.Y).Normalized();
  const int left = band.Left - kBandHalfWidth;
  const int right = band.Right + kBandHalfWidth + 1;  // just past the outline
  for (int y = band.Top - kBandHalfWidth; y <= band.Bottom + kBandHalfWidth; ++y) {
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

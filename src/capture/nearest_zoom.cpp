#include "capture/nearest_zoom.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "capture/zoom_geometry.h"

namespace {

constexpr int kFractionBits = 16;

/// Source pixels per target pixel, as a fixed-point fraction that never steps past the source.
std::uint32_t Step(int source, int target) {
  return (static_cast<std::uint32_t>(source) << kFractionBits) / static_cast<std::uint32_t>(target);
}

}  // namespace

void ScaleNearest(const PixelView& source, const PixelView& target) {
  if (source.Empty() || target.Empty()) return;
  std::vector<int> columns(target.width);
  for (int x = 0; x < target.width; ++x) columns[x] = SourceIndex(x, source.width, target.width);
  for (int y = 0; y < target.height; ++y) {
    const Rgb* from = source.Row(SourceIndex(y, source.height, target.height));
    Rgb* to = target.Row(y);
    for (int x = 0; x < target.width; ++x) to[x] = from[columns[x]];
  }
}

void ScaleQuick(const PixelView& source, const TPicturePart& target) {
  if (source.Empty() || target.pixels.Empty()) return;
  // A side has at most 65535 pixels, so the positions fit 32 bits.
  const std::uint32_t column_step = Step(source.width, target.whole.Width);
  const std::uint32_t row_step = Step(source.height, target.whole.Height);
  const TZrRect bounds = target.Bounds();
  // The source column of every target column of the part, found once for all rows.
  std::vector<int> columns(target.pixels.width);
  for (int x = bounds.Left; x < bounds.Right; ++x) {
    columns[x - bounds.Left] =
        static_cast<int>((static_cast<std::uint32_t>(x) * column_step) >> kFractionBits);
  }
  int shown_row = -1;
  for (int y = bounds.Top; y < bounds.Bottom; ++y) {
    const int source_row =
        static_cast<int>((static_cast<std::uint32_t>(y) * row_step) >> kFractionBits);
    Rgb* to = target.Row(y) + bounds.Left;
    if (source_row == shown_row) {
      std::copy_n(target.Row(y - 1) + bounds.Left, target.pixels.width, to);
      continue;
    }
    shown_row = source_row;
    const Rgb* from = source.Row(source_row);
    for (int x = 0; x < target.pixels.width; ++x) to[x] = from[columns[x]];
  }
}

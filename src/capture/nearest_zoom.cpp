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

void ScaleQuick(const PixelView& source, const PixelView& target) {
  if (source.Empty() || target.Empty()) return;
  // A side has at most 65535 pixels, so the positions fit 32 bits.
  const std::uint32_t column_step = Step(source.width, target.width);
  const std::uint32_t row_step = Step(source.height, target.height);
  // The source column of every target column, stepped once for all rows.
  std::vector<int> columns(target.width);
  std::uint32_t position = 0;
  for (int& column : columns) {
    column = static_cast<int>(position >> kFractionBits);
    position += column_step;
  }
  int shown_row = -1;
  for (int y = 0; y < target.height; ++y) {
    const int source_row = static_cast<int>((y * row_step) >> kFractionBits);
    Rgb* to = target.Row(y);
    if (source_row == shown_row) {
      std::copy_n(target.Row(y - 1), target.width, to);
      continue;
    }
    shown_row = source_row;
    const Rgb* from = source.Row(source_row);
    for (int x = 0; x < target.width; ++x) to[x] = from[columns[x]];
  }
}

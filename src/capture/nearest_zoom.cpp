#include "capture/nearest_zoom.h"

#include <vector>

#include "capture/zoom_geometry.h"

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

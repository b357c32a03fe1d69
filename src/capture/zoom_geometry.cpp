#include "capture/zoom_geometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/gui/pixel_image.h"

namespace {

using Wide = std::int64_t;

constexpr Wide kIntMin = std::numeric_limits<int>::min();
constexpr Wide kIntMax = std::numeric_limits<int>::max();

Wide FloorDiv(Wide a, Wide b) {
  const Wide quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

Wide CeilDiv(Wide a, Wide b) {
  return -FloorDiv(-a, b);
}

Wide NearestDiv(Wide a, Wide b) {
  if (b < 0) a = -a, b = -b;
  return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

int Clamp(Wide value) {
  return static_cast<int>(std::clamp(value, kIntMin, kIntMax));
}

/// Scales the pair (low, high), whichever is the smaller, keeping which one is which.
void ScalePair(int& first, int& second, int from, int to, ScaleRounding rounding) {
  if (from <= 0) return;
  if (rounding == ScaleRounding::Nearest) {
    first = Clamp(NearestDiv(Wide{first} * to, from));
    second = Clamp(NearestDiv(Wide{second} * to, from));
    return;
  }
  const bool swapped = second < first;
  int& low = swapped ? second : first;
  int& high = swapped ? first : second;
  const Wide new_low = FloorDiv(Wide{low} * to, from);
  const Wide new_high = CeilDiv(Wide{high} * to, from);
  low = Clamp(new_low);
  high = Clamp(new_high);
}

}  // namespace

std::optional<int> RoundedMulDiv(int a, int b, int c) {
  if (c == 0) return std::nullopt;
  const Wide result = NearestDiv(Wide{a} * b, c);
  if (result < kIntMin || result > kIntMax) return std::nullopt;
  return static_cast<int>(result);
}

std::optional<TSize> ZoomedSize(TSize unzoomed, int percent) {
  if (percent == 100) return unzoomed;
  const std::optional<int> width = RoundedMulDiv(unzoomed.Width, percent, 100);
  const std::optional<int> height = RoundedMulDiv(unzoomed.Height, percent, 100);
  if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
  if (*width > kMaxImageSide || *height > kMaxImageSide ||
      Wide{*width} * *height > kMaxImagePixels) {
    return std::nullopt;
  }
  return TSize{*width, *height};
}

TZrRect ScaleRect(const TZrRect& rect, TSize from, TSize to, ScaleRounding rounding) {
  if (from == to) return rect;
  TZrRect scaled = rect;
  ScalePair(scaled.Left, scaled.Right, from.Width, to.Width, rounding);
  ScalePair(scaled.Top, scaled.Bottom, from.Height, to.Height, rounding);
  return scaled;
}

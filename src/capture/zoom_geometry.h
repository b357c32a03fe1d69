#pragma once
// The arithmetic of zooming: picture sizes and rectangles at a percentage of the unzoomed picture.
#include <optional>

#include "capture/zr_rect.h"

inline constexpr int kMinZoomPercent = 10;
inline constexpr int kZoomStep = 10;

/// a * b / c rounded to the nearest integer, halves away from zero; nullopt when c is 0 or the
/// result does not fit.
std::optional<int> RoundedMulDiv(int a, int b, int c);

/// The size of the picture at `percent`; nullopt when that is below 1 x 1 or too large to hold.
std::optional<TSize> ZoomedSize(TSize unzoomed, int percent);

enum class ScaleRounding {
  Nearest,
  Outwards,  // the low sides down, the high sides up, whichever way round the rectangle is
};

/// Maps a rectangle of a picture of size `from` onto the same place of a picture of size `to`.
TZrRect ScaleRect(const TZrRect& rect, TSize from, TSize to, ScaleRounding rounding);

/// Nearest-neighbour source index of destination index `index` when `source` pixels are
/// spread over `destination` pixels: always inside the source.
inline int SourceIndex(int index, int source, int destination) {
  return static_cast<int>(static_cast<long long>(index) * source / destination);
}

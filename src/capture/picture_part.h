#pragma once
#include "capture/zr_rect.h"
#include "platform/gui/pixel_image.h"

/// The pixels of one rectangle of a larger picture that is never held whole: `pixels` shows the
/// rectangle that starts at `origin` of a picture of size `whole`. Drawing on it takes the whole
/// picture's coordinates and touches only what lies inside the part.
struct TPicturePart {
  PixelView pixels;
  TPoint origin;
  TSize whole;

  /// The part that is the whole picture.
  static TPicturePart Whole(const PixelView& picture) {
    return {picture, {0, 0}, {picture.width, picture.height}};
  }
  /// Where the part lies on the whole picture.
  TZrRect Bounds() const {
    return {origin.X, origin.Y, origin.X + pixels.width, origin.Y + pixels.height};
  }
  /// The pixel at (x, y) of the whole picture, which must lie inside the part.
  Rgb* Row(int y) const { return pixels.Row(y - origin.Y) - origin.X; }
  /// The rows from `top` up to, not including, `bottom` of the part.
  TPicturePart Rows(int top, int bottom) const {
    return {{pixels.Row(top - origin.Y), pixels.width, bottom - top, pixels.stride},
            {origin.X, top},
            whole};
  }
};

#pragma once
// The drawing aids of the view: they invert the pixels they pass over, so that drawing one a
// second time takes it away again.
#include "capture/picture_part.h"
#include "capture/zr_rect.h"
#include "platform/gui/pixel_image.h"

/// A vertical line through the whole picture at point.X unless that is 0, and a horizontal one at
/// point.Y unless that is 0. Where both cross, the pixel is inverted twice, as a pen would.
void XorGuideLine(const TPicturePart& picture, TPoint point);
void XorGuideLine(const PixelView& picture, TPoint point);

/// The outline of the band between two corners, 3 pixels wide; each pixel is inverted once.
void XorRubberBand(const TPicturePart& picture, TPoint a, TPoint b);
void XorRubberBand(const PixelView& picture, TPoint a, TPoint b);

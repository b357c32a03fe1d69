#pragma once
#include "platform/gui/pixel_image.h"

/// Spreads the whole source over the whole target: target pixel (x, y) takes source pixel
/// (x * source width / target width, y * source height / target height), rounded down.
void ScaleNearest(const PixelView& source, const PixelView& target);

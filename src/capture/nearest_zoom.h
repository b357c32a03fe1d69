#pragma once
#include "capture/picture_part.h"
#include "platform/gui/pixel_image.h"

/// Spreads the whole source over the whole target: target pixel (x, y) takes source pixel
/// (x * source width / target width, y * source height / target height), rounded down.
void ScaleNearest(const PixelView& source, const PixelView& target);

/// The same spread, the quick way, for any part of a target of size `target.whole`: positions in
/// steps of a fixed-point fraction, so that a target pixel may take the source pixel next to the
/// exact one, and a target row that shows the same source row as the row above it is copied from
/// that row. Each part gets the pixels that a whole target would have there.
void ScaleQuick(const PixelView& source, const TPicturePart& target);

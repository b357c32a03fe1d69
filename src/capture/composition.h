#pragma once
// Composing the output from the picture and the rectangles, and what the view shows of it.
#include <span>
#include <vector>

#include "capture/picture_part.h"
#include "capture/zr_rect.h"
#include "platform/gui/pixel_image.h"

inline constexpr Rgb kClearColor = kWhite;
inline constexpr Rgb kBorderColor = kBlack;
inline constexpr Rgb kViewFrameColor = kRed;

// The picture is read through a part of it: the composition of a part takes only the picture's
// pixels that PictureInOutput or PictureInView name, so the picture need not be held whole.

/// The size of the output: the trim rectangle's, empty when that is empty.
TSize OutputSize(const TZrRect& trim);

/// Any part of the output: the trim rectangle's part of the picture, with the cleared areas filled
/// with kClearColor, and with the border of DrawOutputBorder when `border` is set; `part.whole` is
/// the output's size. So the output can be made a band at a time. Works on normalised copies:
/// where the trim rectangle lies off the picture the output is kClearColor.
void ComposeOutputPart(const TPicturePart& part, const TPicturePart& picture, const TZrRect& trim,
                       std::span<const TZrRect> cleared, bool border);
/// The rectangle of the picture that ComposeOutputPart shows in the part of the output at
/// `part`, cut to a picture of size `picture`.
TZrRect PictureInOutput(const TZrRect& part, const TZrRect& trim, TSize picture);

/// The 1-pixel kBorderColor frame round the output. Where a cleared area cuts into the output's
/// edge the frame runs round that area instead, and is kClearColor along the cut.
void DrawOutputBorder(const PixelView& output, const TZrRect& trim,
                      std::span<const TZrRect> cleared);

/// Any part of what the view shows: kClearColor everywhere, the output at the trim rectangle,
/// and a 1-pixel kViewFrameColor frame round the whole view, which is as large as the picture.
void ComposeViewPart(const TPicturePart& part, const TPicturePart& picture, const TZrRect& trim,
                     std::span<const TZrRect> cleared, bool border);
/// The rectangle of the picture that ComposeViewPart shows in the part of the view at `part`.
TZrRect PictureInView(const TZrRect& part, const TZrRect& trim, TSize picture);

/// Fills the part of `rect` that lies on the picture.
void FillRect(const PixelView& picture, const TZrRect& rect, Rgb colour);
void FillRect(const TPicturePart& part, const TZrRect& rect, Rgb colour);

/// A horizontal or vertical line from `from` up to, not including, `to`; clipped to the picture.
void DrawLine(const PixelView& picture, TPoint from, TPoint to, Rgb colour);

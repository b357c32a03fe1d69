#pragma once
// Composing the output from the picture and the rectangles, and what the view shows of it.
#include <span>

#include "capture/zr_rect.h"
#include "platform/gui/pixel_image.h"

inline constexpr Rgb kClearColor = kWhite;
inline constexpr Rgb kBorderColor = kBlack;
inline constexpr Rgb kViewFrameColor = kRed;

/// The trim rectangle's part of the picture, with the cleared areas filled with kClearColor.
/// Works on normalised copies: where the trim rectangle lies off the picture the output is
/// kClearColor, and an empty trim rectangle gives an empty output.
PixelImage ComposeOutput(const PixelView& picture, const TZrRect& trim,
                         std::span<const TZrRect> cleared);
/// The same into `output`, which keeps its memory when it has room.
void ComposeOutput(const PixelView& picture, const TZrRect& trim, std::span<const TZrRect> cleared,
                   PixelImage& output);

/// The 1-pixel kBorderColor frame round the output. Where a cleared area cuts into the output's
/// edge the frame runs round that area instead, and is kClearColor along the cut.
void DrawOutputBorder(const PixelView& output, const TZrRect& trim,
                      std::span<const TZrRect> cleared);

/// What the view shows: kClearColor everywhere, the output at the trim rectangle, and a 1-pixel
/// kViewFrameColor frame round the whole view.
void ComposeView(const PixelView& view, const PixelView& output, const TZrRect& trim);

/// Fills the part of `rect` that lies on the picture.
void FillRect(const PixelView& picture, const TZrRect& rect, Rgb colour);

/// A horizontal or vertical line from `from` up to, not including, `to`; clipped to the picture.
void DrawLine(const PixelView& picture, TPoint from, TPoint to, Rgb colour);

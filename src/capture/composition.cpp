#include "capture/composition.h"

#include <algorithm>

namespace {

struct TFill {
  TZrRect rect;
  Rgb colour;
};

TZrRect Bounds(TSize size) {
  return {0, 0, size.Width, size.Height};
}

/// The pixels of a horizontal or vertical line from `from` up to, not including, `to`.
TZrRect LinePixels(TPoint from, TPoint to) {
  if (from.Y == to.Y) {
    return from.X <= to.X ? TZrRect(from.X, from.Y, to.X, from.Y + 1)
                          : TZrRect(to.X + 1, from.Y, from.X + 1, from.Y + 1);
  }
  if (from.X == to.X) {
    return from.Y <= to.Y ? TZrRect(from.X, from.Y, from.X + 1, to.Y)
                          : TZrRect(from.X, to.Y + 1, from.X + 1, from.Y + 1);
  }
  return {};
}

/// A cleared area in output coordinates, cut to the output.
TZrRect InOutput(const TZrRect& area, const TZrRect& trim) {
  const TZrRect main = trim.Normalized();
  return area.Normalized()
      .Offset(-main.Left, -main.Top)
      .Intersect({0, 0, main.Width(), main.Height()});
}

/// A 1-pixel frame just inside a picture of that size.
void AddFrame(std::vector<TFill>& fills, TSize size, Rgb colour) {
  const int right = size.Width - 1;
  const int bottom = size.Height - 1;
  fills.push_back({LinePixels({0, 0}, {right, 0}), colour});
  fills.push_back({LinePixels({right, 0}, {right, bottom}), colour});
  fills.push_back({LinePixels({right, bottom}, {0, bottom}), colour});
  fills.push_back({LinePixels({0, bottom}, {0, 0}), colour});
  if (size.Width == 1 || size.Height == 1) fills.push_back({Bounds(size), colour});
}

/// What the border paints on an output of that size, in order.
std::vector<TFill> OutputBorder(TSize output, const TZrRect& trim,
                                std::span<const TZrRect> cleared) {
  std::vector<TFill> fills;
  if (output.Width <= 0 || output.Height <= 0) return fills;
  AddFrame(fills, output, kBorderColor);
  const int width = output.Width;
  const int height = output.Height;
  for (const TZrRect& cleared_area : cleared) {
    TZrRect area = InOutput(cleared_area, trim);
    if (area.IsEmpty()) continue;
    if (area.Left != 0 && area.Top != 0 && area.Right != width && area.Bottom != height) continue;
    if (area.Right == width) --area.Right;
    if (area.Bottom == height) --area.Bottom;
    auto colour = [](bool on_edge) { return on_edge ? kClearColor : kBorderColor; };
    const TPoint corners[] = {{area.Left, area.Top},
                              {area.Right, area.Top},
                              {area.Right, area.Bottom},
                              {area.Left, area.Bottom}};
    const bool on_edge[] = {area.Top == 0, area.Right + 1 == width, area.Bottom + 1 == height,
                            area.Left == 0};
    for (int side = 0; side < 4; ++side) {
      fills.push_back({LinePixels(corners[side], corners[(side + 1) % 4]), colour(on_edge[side])});
    }
  }
  return fills;
}

/// Copies the pixels of `shown` (picture coordinates) into the part, moved by (dx, dy).
void CopyPicture(const TPicturePart& part, const TPicturePart& picture, TZrRect shown, int dx,
                 int dy) {
  shown = shown.Intersect(Bounds(picture.whole))
              .Intersect(picture.Bounds())
              .Offset(dx, dy)
              .Intersect(part.Bounds());
  for (int y = shown.Top; y < shown.Bottom; ++y) {
    std::copy_n(picture.Row(y - dy) + (shown.Left - dx), shown.Right - shown.Left,
                part.Row(y) + shown.Left);
  }
}

/// The output without its border, at (dx, dy) of the part: the picture's pixels inside the trim
/// rectangle, cleared areas blank. The rest of the part must be kClearColor already.
void PaintOutput(const TPicturePart& part, const TPicturePart& picture, const TZrRect& trim,
                 std::span<const TZrRect> cleared, int dx, int dy) {
  const TZrRect main = trim.Normalized();
  CopyPicture(part, picture, main, dx - main.Left, dy - main.Top);
  for (const TZrRect& area : cleared) {
    FillRect(part, InOutput(area, trim).Offset(dx, dy), kClearColor);
  }
}

void Paint(const TPicturePart& part, const std::vector<TFill>& fills, int dx, int dy,
           const TZrRect& within) {
  for (const TFill& fill : fills) {
    FillRect(part, fill.rect.Offset(dx, dy).Intersect(within), fill.colour);
  }
}

}  // namespace

void FillRect(const TPicturePart& part, const TZrRect& rect, Rgb colour) {
  const TZrRect inside = rect.Normalized().Intersect(Bounds(part.whole)).Intersect(part.Bounds());
  for (int y = inside.Top; y < inside.Bottom; ++y) {
    std::fill(part.Row(y) + inside.Left, part.Row(y) + inside.Right, colour);
  }
}

void FillRect(const PixelView& picture, const TZrRect& rect, Rgb colour) {
  FillRect(TPicturePart::Whole(picture), rect, colour);
}

void DrawLine(const PixelView& picture, TPoint from, TPoint to, Rgb colour) {
  FillRect(picture, LinePixels(from, to), colour);
}

TSize OutputSize(const TZrRect& trim) {
  const TZrRect main = trim.Normalized();
  if (main.IsEmpty()) return {};
  return {main.Width(), main.Height()};
}

TZrRect PictureInOutput(const TZrRect& part, const TZrRect& trim, TSize picture) {
  const TZrRect main = trim.Normalized();
  return part.Normalized().Offset(main.Left, main.Top).Intersect(main).Intersect(Bounds(picture));
}

TZrRect PictureInView(const TZrRect& part, const TZrRect& trim, TSize picture) {
  return part.Normalized().Intersect(trim.Normalized()).Intersect(Bounds(picture));
}

void ComposeOutputPart(const TPicturePart& part, const TPicturePart& picture, const TZrRect& trim,
                       std::span<const TZrRect> cleared, bool border) {
  FillRect(part, part.Bounds(), kClearColor);
  PaintOutput(part, picture, trim, cleared, 0, 0);
  if (border) Paint(part, OutputBorder(part.whole, trim, cleared), 0, 0, Bounds(part.whole));
}

void DrawOutputBorder(const PixelView& output, const TZrRect& trim,
                      std::span<const TZrRect> cleared) {
  const TPicturePart whole = TPicturePart::Whole(output);
  Paint(whole, OutputBorder(whole.whole, trim, cleared), 0, 0, Bounds(whole.whole));
}

void ComposeViewPart(const TPicturePart& part, const TPicturePart& picture, const TZrRect& trim,
                     std::span<const TZrRect> cleared, bool border) {
  FillRect(part, part.Bounds(), kClearColor);
  const TZrRect main = trim.Normalized();
  if (!main.IsEmpty()) {
    PaintOutput(part, picture, trim, cleared, main.Left, main.Top);
    if (border) {
      const TSize output = OutputSize(trim);
      Paint(part, OutputBorder(output, trim, cleared), main.Left, main.Top,
            Bounds(output).Offset(main.Left, main.Top));
    }
  }
  std::vector<TFill> frame;
  if (part.whole.Width > 0 && part.whole.Height > 0) AddFrame(frame, part.whole, kViewFrameColor);
  Paint(part, frame, 0, 0, Bounds(part.whole));
}

#include "capture/composition.h"

#include <algorithm>

namespace {

TZrRect Bounds(const PixelView& picture) {
  return {0, 0, picture.width, picture.height};
}

/// A cleared area in output coordinates, cut to the output.
TZrRect InOutput(const TZrRect& area, const TZrRect& trim) {
  const TZrRect main = trim.Normalized();
  return area.Normalized()
      .Offset(-main.Left, -main.Top)
      .Intersect({0, 0, main.Width(), main.Height()});
}

void FrameRect(const PixelView& picture, Rgb colour) {
  const int right = picture.width - 1;
  const int bottom = picture.height - 1;
  DrawLine(picture, {0, 0}, {right, 0}, colour);
  DrawLine(picture, {right, 0}, {right, bottom}, colour);
  DrawLine(picture, {right, bottom}, {0, bottom}, colour);
  DrawLine(picture, {0, bottom}, {0, 0}, colour);
  if (picture.width == 1 || picture.height == 1) FillRect(picture, Bounds(picture), colour);
}

}  // namespace

void FillRect(const PixelView& picture, const TZrRect& rect, Rgb colour) {
  const TZrRect part = rect.Normalized().Intersect(Bounds(picture));
  for (int y = part.Top; y < part.Bottom; ++y) {
    std::fill(picture.Row(y) + part.Left, picture.Row(y) + part.Right, colour);
  }
}

void DrawLine(const PixelView& picture, TPoint from, TPoint to, Rgb colour) {
  TZrRect pixels;
  if (from.Y == to.Y) {
    pixels = from.X <= to.X ? TZrRect(from.X, from.Y, to.X, from.Y + 1)
                            : TZrRect(to.X + 1, from.Y, from.X + 1, from.Y + 1);
  } else if (from.X == to.X) {
    pixels = from.Y <= to.Y ? TZrRect(from.X, from.Y, from.X + 1, to.Y)
                            : TZrRect(from.X, to.Y + 1, from.X + 1, from.Y + 1);
  } else {
    return;
  }
  FillRect(picture, pixels, colour);
}

void CopyPixels(const PixelView& target, int x, int y, const PixelView& source) {
  const TZrRect part = TZrRect(x, y, x + source.width, y + source.height).Intersect(Bounds(target));
  for (int row = part.Top; row < part.Bottom; ++row) {
    const Rgb* from = source.Row(row - y) + (part.Left - x);
    std::copy(from, from + (part.Right - part.Left), target.Row(row) + part.Left);
  }
}

PixelImage ComposeOutput(const PixelView& picture, const TZrRect& trim,
                         std::span<const TZrRect> cleared) {
  const TZrRect main = trim.Normalized();
  if (main.IsEmpty()) return {};
  PixelImage output(main.Width(), main.Height(), kClearColor);
  const PixelView view = output.View();
  const TZrRect shown = main.Intersect(Bounds(picture));
  if (!shown.IsEmpty()) {
    const PixelView part{&picture.At(shown.Left, shown.Top), shown.Right - shown.Left,
                         shown.Bottom - shown.Top, picture.stride};
    CopyPixels(view, shown.Left - main.Left, shown.Top - main.Top, part);
  }
  for (const TZrRect& area : cleared) FillRect(view, InOutput(area, trim), kClearColor);
  return output;
}

void DrawOutputBorder(const PixelView& output, const TZrRect& trim,
                      std::span<const TZrRect> cleared) {
  if (output.Empty()) return;
  FrameRect(output, kBorderColor);
  const int width = output.width;
  const int height = output.height;
  for (const TZrRect& cleared_area : cleared) {
    TZrRect area = InOutput(cleared_area, trim);
    if (area.IsEmpty()) continue;
    if (area.Left != 0 && area.Top != 0 && area.Right != width && area.Bottom != height) continue;
    if (area.Right == width) --area.Right;
    if (area.Bottom == height) --area.Bottom;
    auto colour = [](bool on_edge) { return on_edge ? kClearColor : kBorderColor; };
    DrawLine(output, {area.Left, area.Top}, {area.Right, area.Top}, colour(area.Top == 0));
    DrawLine(output, {area.Right, area.Top}, {area.Right, area.Bottom},
             colour(area.Right + 1 == width));
    DrawLine(output, {area.Right, area.Bottom}, {area.Left, area.Bottom},
             colour(area.Bottom + 1 == height));
    DrawLine(output, {area.Left, area.Bottom}, {area.Left, area.Top}, colour(area.Left == 0));
  }
}

void ComposeView(const PixelView& view, const PixelView& output, const TZrRect& trim) {
  FillRect(view, Bounds(view), kClearColor);
  const TZrRect main = trim.Normalized();
  CopyPixels(view, main.Left, main.Top, output);
  if (!view.Empty()) FrameRect(view, kViewFrameColor);
}

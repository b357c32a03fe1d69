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

PixelImage ComposeOutput(const PixelView& picture, const TZrRect& trim,
                         std::span<const TZrRect> cleared) {
  PixelImage output;
  ComposeOutput(picture, trim, cleared, output);
  return output;
}

void ComposeOutput(const PixelView& picture, const TZrRect& trim, std::span<const TZrRect> cleared,
                   PixelImage& output) {
  const TZrRect main = trim.Normalized();
  if (main.IsEmpty()) {
    output.SetSize(0, 0);
    return;
  }
  output.SetSize(main.Width(), main.Height());
  const PixelView view = output.View();
  // Each pixel is written once: from the picture where it lies on it, else blank.
  const TZrRect shown = main.Intersect(Bounds(picture));
  for (int y = 0; y < view.height; ++y) {
    Rgb* row = view.Row(y);
    const int source_y = main.Top + y;
    if (shown.IsEmpty() || source_y < shown.Top || source_y >= shown.Bottom) {
      std::fill_n(row, view.width, kClearColor);
      continue;
    }
    const int from = shown.Left - main.Left;
    const int to = shown.Right - main.Left;
    std::fill(row, row + from, kClearColor);
    std::copy_n(picture.Row(source_y) + shown.Left, to - from, row + from);
    std::fill(row + to, row + view.width, kClearColor);
  }
  for (const TZrRect& area : cleared) FillRect(view, InOutput(area, trim), kClearColor);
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
  const TZrRect main = trim.Normalized();
  const TZrRect shown =
      TZrRect(main.Left, main.Top, main.Left + output.width, main.Top + output.height)
          .Intersect(Bounds(view));
  for (int y = 0; y < view.height; ++y) {
    Rgb* row = view.Row(y);
    if (shown.IsEmpty() || y < shown.Top || y >= shown.Bottom) {
      std::fill_n(row, view.width, kClearColor);
      continue;
    }
    std::fill(row, row + shown.Left, kClearColor);
    std::copy_n(output.Row(y - main.Top) + (shown.Left - main.Left), shown.Right - shown.Left,
                row + shown.Left);
    std::fill(row + shown.Right, row + view.width, kClearColor);
  }
  if (!view.Empty()) FrameRect(view, kViewFrameColor);
}
